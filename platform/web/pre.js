// Linklight's side of the page, inside the game's module: lasting saves and the end of a scripted run.
//
// Saves: the folder of prefs.db is an IDBFS mount, filled from the browser's IndexedDB before main() and
// copied back after every committed write (the game calls linklightKeepSaves). A copy asked for while one
// runs follows it, so the last write always reaches IndexedDB.
var linklightSaves = { running: false, again: false, waiting: [] };

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  // Asks the browser to keep the site's storage under storage pressure too (it may say no; then the saves
  // last until the browser clears the site's data).
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
  FS.mkdir('/prefs');
  FS.mount(IDBFS, {}, '/prefs');
  addRunDependency('linklight-saves');
  FS.syncfs(true, function (error) {
    if (error) out('prefs: cannot read the saves from the browser storage (' + error + '); starting afresh');
    removeRunDependency('linklight-saves');
  });
  // A script named in the page address (the page fetched it) goes where --script reads it.
  if (Module['linklightScriptText'] !== undefined) {
    FS.mkdir('/run');
    FS.writeFile('/run/script.txt', Module['linklightScriptText']);
  }
});

Module['linklightKeepSaves'] = function () {
  if (linklightSaves.running) {
    linklightSaves.again = true;
    return;
  }
  linklightSaves.running = true;
  FS.syncfs(false, function (error) {
    if (error) out('prefs: cannot copy prefs.db to the browser storage (' + error + ')');
    linklightSaves.running = false;
    if (linklightSaves.again) {
      linklightSaves.again = false;
      Module['linklightKeepSaves']();
      return;
    }
    var waiting = linklightSaves.waiting;
    linklightSaves.waiting = [];
    waiting.forEach(function (f) { f(); });
  });
};

// The game's frames have ended (a script finished, or the player quit): once the saves are copied, one
// console line with the exit status, the line a test waits for.
Module['linklightEnded'] = function (status) {
  var done = function () {
    out('linklight: ended with status ' + status);
    if (Module['onLinklightEnded']) Module['onLinklightEnded'](status);
  };
  if (linklightSaves.running) linklightSaves.waiting.push(done);
  else done();
};
