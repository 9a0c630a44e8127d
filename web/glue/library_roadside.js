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
  // A page on a touch screen: a coarse pointer and no fine one (no mouse to play with).
  roadside_touch_screen_page__sig: "i",
  roadside_touch_screen_page: function () {
    if (typeof matchMedia !== "function") return 0;
    return matchMedia("(pointer: coarse)").matches && !matchMedia("(any-pointer: fine)").matches ? 1 : 0;
  },
  // The pointer lock for the view (desktop_input.cpp calls it every frame: 1 while the
  // view wants the mouse, 0 otherwise, and always 0 while the touch controls are shown).
  // A browser grants the lock only during a user's gesture (or just after it): asked for
  // when play resumes, it comes at once if the click or key press that closed the panel
  // is that fresh, else with the next click or key press; meanwhile a hint says to click.
  // A touch never asks (a touch cannot lock a pointer).
  roadside_want_pointer_lock__sig: "vi",
  roadside_want_pointer_lock: function (want) {
    if (typeof document === "undefined" || !Module["canvas"]) return;
    var look = Module.roadsideLook;
    if (!look) {
      var canvas = Module["canvas"];
      look = Module.roadsideLook = { want: false, gesture: "", gestureAt: -1e9, hint: null };
      var locked = function () { return document.pointerLockElement === canvas; };
      look.request = function () {
        if (locked() || !canvas.requestPointerLock) return;
        try {
          var r = canvas.requestPointerLock();
          if (r && r.catch) r.catch(function () {});
        } catch (e) {}
      };
      look.show = function () {
        var shown = look.want && !locked();
        if (!look.hint && shown) {
          var h = (look.hint = document.createElement("div"));
          h.id = "look-hint";
          h.textContent = "Click to look around";
          h.style.cssText = "position:fixed;left:50%;top:58%;transform:translateX(-50%);padding:.45em 1em;" +
            "border-radius:1em;background:rgba(16,18,24,.72);color:#f4f1e8;font:600 1rem system-ui,sans-serif;" +
            "pointer-events:none;z-index:2";
          document.body.appendChild(h);
        }
        if (look.hint) look.hint.hidden = !shown;
      };
      var gesture = function (kind) {
        look.gesture = kind;
        look.gestureAt = performance.now();
        if (kind !== "touch" && look.want) look.request(); // inside the gesture's handler
      };
      // Capture phase: before the game's own handlers, still inside the gesture.
      document.addEventListener("pointerdown", function (e) {
        gesture(e.pointerType === "mouse" ? "mouse" : "touch");
      }, true);
      document.addEventListener("touchstart", function () { gesture("touch"); }, true);
      document.addEventListener("keydown", function (e) {
        // Escape is how the player frees the pointer: it never asks again.
        if (e.key !== "Escape" && !e.repeat) gesture("key");
      }, true);
      document.addEventListener("pointerlockchange", function () { look.show(); });
    }
    var was = look.want;
    look.want = !!want;
    if (look.want && !was) {
      // Play resumed: the closing click or key press may still allow the lock.
      var active = navigator.userActivation ? navigator.userActivation.isActive : true;
      if (active && look.gesture !== "touch" && look.gesture !== "" && performance.now() - look.gestureAt < 4000)
        look.request();
    }
    look.show();
  },
});
