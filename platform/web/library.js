// SDL2's sound and its callbacks call two of emscripten's helpers by name from their inline JavaScript,
// which does not pull them in by itself: this entry, always included, does.
mergeInto(LibraryManager.library, {
  linklight_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  linklight_sdl_helpers: function () {},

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

  // The areas of the game's frame (platform/web/Canvas.cpp) copied to the canvas, each as one image. SDL's
  // window pixels hold red, green, blue and a byte left unset, as image data does but for that byte, which is
  // made opaque here.
  linklight_show_on_canvas: function (pixels, pitch, areas, count) {
    var canvas = Module['canvas'];
    var paint = Module.linklightPaint;
    if (!paint || paint.canvas !== canvas) paint = Module.linklightPaint = canvas.getContext('2d', { alpha: false });
    if (!paint) return;
    var stride = pitch >> 2;
    for (var k = 0; k < count; k++) {
      var at = (areas >> 2) + 4 * k;
      var x = HEAP32[at], y = HEAP32[at + 1], w = HEAP32[at + 2], h = HEAP32[at + 3];
      if (w <= 0 || h <= 0) continue;
      var image = paint.createImageData(w, h);
      var to = new Uint32Array(image.data.buffer);
      for (var row = 0, from = (pixels >> 2) + y * stride + x; row < h; row++, from += stride)
        to.set(HEAPU32.subarray(from, from + w), row * w);
      for (var i = 0; i < to.length; i++) to[i] |= 0xff000000;
      paint.putImageData(image, x, y);
    }
  },
});
