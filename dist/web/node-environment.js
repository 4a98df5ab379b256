// A test program under node reads the variables it was started with, as
// getenv does natively (Emscripten's own environment is a fixed few).
var Module = typeof Module !== 'undefined' ? Module : {};
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  Object.assign(ENV, process.env);
});

// SDL asks the browser for gamepads; node has neither a navigator nor pads.
if (typeof navigator === 'undefined') {
  globalThis.navigator = { getGamepads: function () { return []; }, languages: [] };
}
// SDL listens on the page's window for gamepads and for the page closing;
// under node nothing ever comes.
if (typeof window === 'undefined') {
  globalThis.window = { addEventListener: function () {}, removeEventListener: function () {} };
}
