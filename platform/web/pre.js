// Linklight's side of the page, inside the game's module: lasting saves and the end of a scripted run.
//
// Saves: the folder of prefs.db is an IDBFS mount, filled from the browser's IndexedDB before main() (through
// the store the page opened while the game's code compiled, index.html) and copied back after every committed
// write (the game calls linklightKeepSaves). A copy asked for while one
// runs follows it, so the last write always reaches IndexedDB.
//
// Where the saves cannot be read (a browser that gives the page no IndexedDB at all, a private window that
// refuses it, or a storage error), the page plays on a fresh start kept in memory, and the game tells the
// player that progress is not kept; nothing is copied back: a copy would replace the saves kept there with
// that fresh start. Where copies fail (the site's data cleared under the page, a full disk), the log says so
// once, not at every write, and once more when a copy gets through again; each failed copy drops the
// connection, so the next one opens the database anew.
var linklightSaves = { running: false, again: false, waiting: [], unread: false, failing: false };

// Real storage faults are the console's warnings; the game's own log stays at its debug level.
function linklightWarn(text) {
  console.warn(text);
}

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  // Asks the browser to keep the site's storage under storage pressure too (it may say no; then the saves
  // last until the browser clears the site's data).
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
  // IDBFS lets an exception of IndexedDB's escape from a copy (a connection the browser is closing throws
  // when the copy starts writing): that copy would never end and no later one would start. It ends the
  // copy with that error here.
  var reconcile = IDBFS.reconcile;
  IDBFS.reconcile = function (src, dst, callback) {
    try {
      reconcile(src, dst, callback);
    } catch (e) {
      callback(e);
    }
  };
  FS.mkdir('/prefs');
  if (typeof indexedDB === 'undefined' || !indexedDB) {
    // IDBFS would stop the page at its first use; the folder stays in memory instead.
    linklightSaves.unread = true;
    linklightWarn('prefs: this browser gives the page no storage (no IndexedDB); starting afresh, and ' +
      "this page's progress is not kept once it closes");
  } else {
    FS.mount(IDBFS, {}, '/prefs');
    addRunDependency('linklight-saves');
    var read = function (error) {
      if (error) {
        linklightSaves.unread = true;
        linklightWarn('prefs: cannot read the saves from the browser storage (' + error + '); starting afresh, ' +
          "and this page's progress lasts only while it is open (copying it there would replace the saves kept)");
      }
      removeRunDependency('linklight-saves');
    };
    // The page may have opened the store already (index.html); a store of another version is IDBFS's to mend.
    var opened = typeof linklightSavedStore !== 'undefined' ? linklightSavedStore : Promise.resolve(null);
    opened.then(function (store) {
      if (store && store.error) return read(store.error);
      var db = store && store.db;
      if (db && db.version === IDBFS.DB_VERSION && db.objectStoreNames.contains(IDBFS.DB_STORE_NAME)) {
        IDBFS.dbs['/prefs'] = db;
      } else if (db) {
        db.close();
      }
      FS.syncfs(true, read);
    });
  }
  // A script named in the page address (the page fetched it) goes where --script reads it.
  if (Module['linklightScriptText'] !== undefined) {
    FS.mkdir('/run');
    FS.writeFile('/run/script.txt', Module['linklightScriptText']);
  }
});

// Whether the saves outlast the page: false where they could not be read, and so are never copied.
Module['linklightSavesLast'] = function () {
  return !linklightSaves.unread;
};

Module['linklightKeepSaves'] = function () {
  if (linklightSaves.unread) return;
  if (linklightSaves.running) {
    linklightSaves.again = true;
    return;
  }
  linklightSaves.running = true;
  FS.syncfs(false, function (error) {
    if (error) {
      delete IDBFS.dbs['/prefs'];
      if (!linklightSaves.failing) {
        linklightWarn('prefs: cannot copy prefs.db to the browser storage (' + error + '); the progress since lasts ' +
          'only while the page is open, until a copy gets through (later failures are not logged)');
      }
    } else if (linklightSaves.failing) {
      out('prefs: prefs.db is copied to the browser storage again');
    }
    linklightSaves.failing = !!error;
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

// What the game tells a screen reader (platform/web/ScreenReader.cpp) goes to the page's polite live region,
// marked with the game's language. The region is emptied and filled a moment later, so the same line
// twice in a row (the same level again) is read again.
var linklightAnnouncing = 0;
Module['linklightAnnounce'] = function (text, language) {
  var region = document.getElementById('announce');
  if (!region) return;
  clearTimeout(linklightAnnouncing);
  region.textContent = '';
  linklightAnnouncing = setTimeout(function () {
    region.lang = language;
    region.textContent = text;
  }, 100);
};

// The game's frames sleep while no step is due (the main loop paused, BrowserSession.cpp): until `ms` from
// now, or the first input the game reads, whichever comes first. A gamepad's buttons raise no event (SDL
// reads them at each pass), so while one is connected the sleep is cut to a 15th of a second.
// The listeners stay for the page's life: adding and removing touch and wheel listeners at every sleep made
// the browser's own process redo its record of the page's touch handlers each time (2% of a core for a
// still screen).
var linklightWakeEvents = ['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'touchstart', 'touchmove',
  'touchend', 'touchcancel', 'mousedown', 'mousemove', 'mouseup', 'wheel', 'keydown', 'keyup', 'resize',
  'orientationchange', 'focus', 'blur', 'visibilitychange'];
var linklightAsleep = 0;  // the timer that ends the sleep under way; 0 while awake
function linklightWake() {
  if (!linklightAsleep) return;
  clearTimeout(linklightAsleep);
  linklightAsleep = 0;
  Module['resumeMainLoop']();
}
linklightWakeEvents.forEach(function (event) {
  window.addEventListener(event, linklightWake, { capture: true, passive: true });
});
Module['linklightSleep'] = function (ms) {
  if (linklightPads.connected > 0) ms = Math.min(ms, 66);
  clearTimeout(linklightAsleep);
  linklightAsleep = setTimeout(linklightWake, ms);
};

// Gamepads: the browser polls its pads 60 times a second for as long as the page listens for them (a
// gamepadconnected or gamepaddisconnected listener, or one call of getGamepads, until the last such listener
// goes), and a pad shows itself to the page only once a button is pressed while it polls. So the page
// listens all the time while the player is about (from its first frame, and for 10 s after any input), and left
// alone, for a quarter of a second every 2 s (an eighth of the polling): a button pressed then, held, or
// pressed again finds the game within 2 s. Once a pad has shown itself, the page listens for good and SDL's
// joystick starts (platform/web/Gamepads.cpp) and reads the pads.
var linklightPads = { connected: 0, listening: false, timer: 0, aboutUntil: 0 };
var kPadsAboutMs = 10000, kPadsGlanceMs = 250, kPadsGlanceEveryMs = 2000;
Module['linklightPadSeen'] = false;
function linklightPadConnected() {
  linklightPads.connected++;
  if (!Module['linklightPadSeen']) {
    Module['linklightPadSeen'] = true;
    clearTimeout(linklightPads.timer);
    window.addEventListener('gamepaddisconnected', function () {
      linklightPads.connected = Math.max(0, linklightPads.connected - 1);
    });
  }
  linklightWake();
}
function linklightListenForPads(on) {
  if (on === linklightPads.listening) return;
  linklightPads.listening = on;
  if (on) window.addEventListener('gamepadconnected', linklightPadConnected);
  else window.removeEventListener('gamepadconnected', linklightPadConnected);
}
function linklightPadsLook() {
  if (Module['linklightPadSeen']) return;
  var now = performance.now();
  if (now < linklightPads.aboutUntil) {
    linklightListenForPads(true);
    linklightPads.timer = setTimeout(linklightPadsLook, linklightPads.aboutUntil - now);
  } else {
    linklightListenForPads(!linklightPads.listening);
    linklightPads.timer = setTimeout(linklightPadsLook,
      linklightPads.listening ? kPadsGlanceMs : kPadsGlanceEveryMs - kPadsGlanceMs);
  }
}
function linklightPlayerAbout() {
  linklightPads.aboutUntil = performance.now() + kPadsAboutMs;
  if (linklightPads.listening || Module['linklightPadSeen']) return;
  clearTimeout(linklightPads.timer);
  linklightPadsLook();
}
['pointerdown', 'pointermove', 'touchstart', 'mousemove', 'wheel', 'keydown', 'focus', 'visibilitychange']
  .forEach(function (event) { window.addEventListener(event, linklightPlayerAbout, { capture: true, passive: true }); });
// From the first frame on: the page's first listener waits for the browser to start its pads, which would
// hold up the first screen.
Module['postRun'] = Module['postRun'] || [];
Module['postRun'].push(linklightPlayerAbout);

// Sound rests while nothing plays (platform/web/SoundRest.h): while the audio context runs, the page asks the
// game once a second whether its mixer plays anything, and after two seconds of nothing suspends the
// context. A sound that starts resumes a context suspended so; one the browser holds until the player's first
// gesture is left to that gesture (library.js).
var linklightSound = { context: null, checks: 0, idle: 0, rested: false };
function linklightSoundCheck() {
  var sound = linklightSound;
  if (sound.context.state !== 'running' || !Module['_linklight_sound_idle']()) {
    sound.idle = 0;
    if (sound.context.state !== 'running') {
      clearInterval(sound.checks);
      sound.checks = 0;
    }
    return;
  }
  if (++sound.idle < 2) return;
  clearInterval(sound.checks);
  sound.checks = 0;
  sound.rested = true;
  sound.context.suspend().catch(function () {});
}
function linklightSoundWatch() {
  var sound = linklightSound;
  if (sound.context.state !== 'running' || sound.checks) return;
  sound.idle = 0;
  sound.checks = setInterval(linklightSoundCheck, 1000);
}
Module['linklightSoundOpened'] = function () {
  var context = Module['SDL2'] && Module['SDL2'].audioContext;
  if (!context) return;
  linklightSound.context = context;
  context.addEventListener('statechange', linklightSoundWatch);
  linklightSoundWatch();
};
Module['linklightSoundStarts'] = function () {
  var sound = linklightSound;
  if (!sound.context || !sound.rested) return;
  sound.rested = false;
  if (sound.context.state === 'suspended') sound.context.resume().catch(function () {});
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

// The game copies a text (a shared figure's link). The browser's clipboard takes it where the page may write it
// (a secure page, inside the player's press); where it may not, or refuses, the text is shown in a box over the
// game, selected, for the player to copy by hand. True when the browser's clipboard was asked (a refusal comes
// later, and shows the box); false when the box shows at once.
Module['linklightCopy'] = function (text) {
  var show = function () {
    var box = document.getElementById('linklight-copy');
    if (!box) {
      box = document.createElement('div');
      box.id = 'linklight-copy';
      box.setAttribute('role', 'dialog');
      box.style.cssText = 'position:fixed;left:50%;bottom:12%;transform:translateX(-50%);width:min(90vw,520px);' +
        'display:flex;gap:8px;padding:10px;border-radius:12px;background:#1b2633;box-shadow:0 4px 18px #000a;z-index:10';
      var field = document.createElement('input');
      field.readOnly = true;
      field.setAttribute('aria-label', 'Link');
      field.style.cssText = 'flex:1;min-width:0;min-height:44px;font-size:16px;padding:0 10px;border:0;border-radius:8px;' +
        'background:#0f1724;color:#e8f4ff';
      var close = document.createElement('button');
      close.textContent = '\u2715';
      close.setAttribute('aria-label', 'Close');
      close.style.cssText = 'min-width:44px;min-height:44px;font-size:20px;border:0;border-radius:8px;background:#3399cc;color:#fff';
      close.onclick = function () { box.remove(); };
      box.appendChild(field);
      box.appendChild(close);
      document.body.appendChild(box);
    }
    var input = box.querySelector('input');
    input.value = text;
    input.focus();
    input.select();
  };
  if (navigator.clipboard && navigator.clipboard.writeText && window.isSecureContext) {
    navigator.clipboard.writeText(text).catch(show);
    return true;
  }
  show();
  return false;
};
