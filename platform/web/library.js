// SDL2's sound and its callbacks call two of emscripten's helpers by name from their inline JavaScript,
// which does not pull them in by itself: this entry, always included, does.
mergeInto(LibraryManager.library, {
  linklight_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  linklight_sdl_helpers: function () {},
});
