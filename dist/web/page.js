// The page's side of the game, run before the game's own code: the player's
// files kept in IndexedDB across reloads, keys kept from the browser, the
// cover while the browser holds sound back, and the page after the game.
var Module = typeof Module !== 'undefined' ? Module : {};

// Settings (/persist) and the game's lists and logs (/resource/config) live in
// IndexedDB. The game starts only once they are read back, and every frame
// that wrote one of them copies them out again when it is over.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdirTree('/persist');
  FS.mkdirTree('/resource/config');
  FS.mount(IDBFS, {}, '/persist');
  FS.mount(IDBFS, {}, '/resource/config');
  addRunDependency('ldz-persist');
  FS.syncfs(true, function (error) {
    if (error) console.warn('Lumen Drift Zero: the saved files could not be read back:', error);
    FS.mkdirTree('/persist/settings');
    removeRunDependency('ldz-persist');
  });
});

(function () {
  var syncing = false;
  var again = false;
  function copyOut() {
    syncing = true;
    again = false;
    FS.syncfs(false, function (error) {
      if (error) console.warn('Lumen Drift Zero: the files could not be saved:', error);
      syncing = false;
      if (again) copyOut();
      Module.ldzSavedFiles = (Module.ldzSavedFiles || 0) + 1;
    });
  }
  // Called as a file is opened for writing: the copy waits for the frame to end.
  Module.ldzFilesChanged = function () {
    if (syncing) { again = true; return; }
    if (Module.ldzSyncPending) return;
    Module.ldzSyncPending = true;
    setTimeout(function () { Module.ldzSyncPending = false; copyOut(); }, 0);
  };
})();

// A screenshot is handed to the player as a download.
Module.ldzOfferDownload = function (path) {
  var bytes = FS.readFile(path);
  var link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type: 'image/png' }));
  link.download = path.split('/').pop();
  document.body.appendChild(link);
  link.click();
  setTimeout(function () { URL.revokeObjectURL(link.href); link.remove(); }, 1000);
};

// Every key belongs to the game: none scrolls, zooms, opens help, goes back
// or reloads. SDL still sees them, later in the same event.
['keydown', 'keyup', 'keypress'].forEach(function (type) {
  window.addEventListener(type, function (event) { event.preventDefault(); }, true);
});
window.addEventListener('wheel', function (event) { event.preventDefault(); }, { passive: false, capture: true });
window.addEventListener('contextmenu', function (event) { event.preventDefault(); }, true);

// Browsers keep sound back until the player presses a key or clicks; until
// then a cover says so. A browser may hold it back again later (a tab left
// in the background): every key or click resumes it, and the cover follows.
(function () {
  function context() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }
  function watch() {
    var cover = document.getElementById('sound-cover');
    var audio = context();
    if (cover) cover.hidden = !audio || audio.state === 'running';
  }
  function resume() {
    var audio = context();
    if (audio && audio.state === 'suspended') audio.resume().then(watch, watch);
  }
  ['keydown', 'mousedown', 'touchstart'].forEach(function (type) {
    document.addEventListener(type, resume, true);
  });
  Module.postRun = Module.postRun || [];
  Module.postRun.push(function () { setInterval(watch, 250); });
})();

// After the closing screen (or a message that ended the game, status not 0):
// the page says the game is over and offers another.
Module.ldzGameOver = function (status) {
  Module.ldzExitStatus = status;
  var canvas = document.getElementById('canvas');
  var end = document.getElementById('game-over');
  if (canvas) canvas.hidden = true;
  if (end) end.hidden = false;
  document.title = 'Lumen Drift Zero - thanks for playing';
  Module.ldzEnded = true;
};

Module.print = function (text) { console.log(text); };
Module.printErr = function (text) { console.log(text); };
Module.canvas = (function () {
  var canvas = document.getElementById('canvas');
  canvas.addEventListener('webglcontextlost', function (event) { event.preventDefault(); }, false);
  return canvas;
})();
Module.setStatus = function (text) {
  var status = document.getElementById('status');
  if (status) status.textContent = text;
};
Module.onRuntimeInitialized = function () {
  var status = document.getElementById('status');
  if (status) status.hidden = true;
};
