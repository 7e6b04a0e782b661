// SDL2's sound and its callbacks call two of emscripten's helpers by name from their inline JavaScript,
// which does not pull them in by itself: this entry, always included, does.
mergeInto(LibraryManager.library, {
  linklight_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  linklight_sdl_helpers: function () {},

  // The density SDL2 draws the canvas at: the page's choice (index.html), which never goes past what the
  // game's pictures hold.
  emscripten_get_device_pixel_ratio: function () {
    if (Module['linklightPixelRatio']) return Module['linklightPixelRatio']();
    return (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
  },

  // Sound may start only inside an input the browser counts as the player's gesture. emscripten's own helper
  // listens once for touchstart, which a phone's browser does not count, and then stops listening: on a phone
  // the game stayed silent. This one waits for the events that do count (a key, a mouse button, the end of
  // a touch) until the sound runs.
  $autoResumeAudioContext: function (ctx, elements) {
    var events = ['keydown', 'mousedown', 'pointerup', 'touchend'];
    function stop() {
      events.forEach(function (event) { document.removeEventListener(event, resume, true); });
    }
    function resume() {
      if (ctx.state === 'running') return stop();
      ctx.resume().then(function () { if (ctx.state === 'running') stop(); }, function () {});
    }
    events.forEach(function (event) { document.addEventListener(event, resume, true); });
  },
});
