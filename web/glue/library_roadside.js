// The browser's side of the window loop: between two frames the game hands
// control back to the page (which draws the canvas and delivers input) and
// resumes on its next animation frame. The headless loop (node) never calls it.
// It also keeps the last frames' work time (from resuming to handing back, in ms)
// for the page to report.
mergeInto(LibraryManager.library, {
  roadside_next_frame__sig: "v",
  // What SDL's code calls from JavaScript: its audio resumes on the first gesture.
  roadside_next_frame__deps: ["$autoResumeAudioContext", "$dynCall"],
  roadside_next_frame: function () {
    var now = performance.now();
    var stats = Module.roadsideFrameWork || (Module.roadsideFrameWork = []);
    if (Module.roadsideResumedAt !== undefined) {
      stats.push(now - Module.roadsideResumedAt);
      if (stats.length > 600) stats.shift();
    }
    return Asyncify.handleSleep(function (wakeUp) {
      var resume = function () { Module.roadsideResumedAt = performance.now(); wakeUp(); };
      var hidden = typeof document !== "undefined" && document.hidden;
      if (typeof requestAnimationFrame === "function" && !hidden) requestAnimationFrame(resume);
      else setTimeout(resume, 16); // a hidden tab draws nothing: the game goes on at a slow pace
    });
  },
});
