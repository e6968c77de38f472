// Run before the game's own JavaScript (emcc --pre-js).
// SDL's Web Audio code hands its sound context to autoResumeAudioContext, which emscripten 3.1.6
// does not have yet. Browsers let a page make sound only after a touch, click or key: the
// context waits suspended and resumes at the first of them.
var autoResumeAudioContext = function (ctx) {
  var events = ['touchstart', 'touchend', 'mousedown', 'pointerup', 'keydown'];
  var resume = function () {
    if (ctx.state !== 'suspended') return;
    ctx.resume().then(function () {
      events.forEach(function (type) { document.removeEventListener(type, resume, true); });
    });
  };
  events.forEach(function (type) { document.addEventListener(type, resume, true); });
};
