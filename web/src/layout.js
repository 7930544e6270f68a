// The page's two arrangements, as the desktop has them: the classic window
// (the drawing area beside the 159-px panel) and the lesson layout, where the
// drawing area is large, the panel writes each bar's value under it, the
// Analysis is a pane beside it on a wide screen and below it on a tall one,
// and a toolbar puts the menu and the frequent commands under a finger.
// A first visit with a mouse on a screen as wide as the classic window
// opens it; a touch screen or a narrower one opens the lesson layout. Every
// text on a button is the engine's: the command table's, the bars' values.
"use strict";

const ZerthaneLayout = (() => {
  // The classic window's own width: narrower, its drawing area would be a strip.
  const ClassicWidth = 567;   // px

  // A mouse or a touchpad (or no pointer at all: keys alone) keeps the
  // classic window; a finger as the main pointer, or a narrow screen, gets the lesson.
  function firstLayout() {
    const finger = window.matchMedia("(pointer: coarse)").matches;
    return !finger && window.innerWidth >= ClassicWidth ? "classic" : "lesson";
  }

  // `commands`: the engine's table; `run(name)`: the entry's handler, when it
  // can be chosen; `controls`: the panel's inputs; `kept`: what a last visit
  // left ({ layout, textPercent } or null); `remember()` keeps the choice.
  // `showLessonMarks(on)`: the marks a lesson reads off the picture, on or
  // as they were; `redraw()`: the frame again, in the text's new size.
  function create({ engine, commands, run, controls, canvas, analysis, announce, kept, remember, showLessonMarks,
                    redraw }) {
    const byId = (id) => document.getElementById(id);
    const body = document.body;
    const toolbar = byId("toolbar");
    const commandOf = (name) => commands.find((command) => command.name === name);
    let layout = kept && ["classic", "lesson"].includes(kept.layout) ? kept.layout : firstLayout();
    let textPercent = Number.isInteger(kept?.textPercent)
      ? engine.steppedTextPercent(kept.textPercent, 0) : 100;

    // The Analysis belongs to the window's arrangement: a pane, never over the drawing area.
    byId("window").append(byId("analysis"));
    // So do the phasors and the Wigner function: beside the classic window, under the panel in the lesson's.
    byId("window").append(byId("planes"));

    // ---- The toolbar: each button an entry of the command table, under its group's name.
    const buttons = [...toolbar.querySelectorAll("[data-command]")];
    for (const button of buttons) {
      const command = commandOf(button.dataset.command);
      button.textContent = command.text;
      if (command.key) button.setAttribute("aria-keyshortcuts", command.key.replace("Ctrl", "Control"));
      button.addEventListener("click", () => {
        if (button.getAttribute("aria-disabled") === "true") return;
        run(command.name);
        refresh();
      });
    }
    for (const tools of toolbar.querySelectorAll(".tools")) {
      const group = commandOf(tools.querySelector("[data-command]").dataset.command).group;
      tools.setAttribute("role", "group");
      tools.setAttribute("aria-label", group);
      tools.prepend(Object.assign(document.createElement("span"), { className: "tools-name", textContent: group }));
      tools.firstChild.setAttribute("aria-hidden", "true");
    }

    // Left and Right (Home, End) move along the toolbar, as in a desktop's.
    toolbar.addEventListener("keydown", (event) => {
      const all = [...toolbar.querySelectorAll("button")].filter((button) => !button.hidden);
      const index = all.indexOf(document.activeElement);
      if (index < 0 || event.ctrlKey || event.altKey || event.metaKey) return;
      const next = { ArrowRight: index + 1, ArrowLeft: index - 1, Home: 0, End: all.length - 1 }[event.key];
      if (next === undefined) return;
      event.preventDefault();
      event.stopPropagation();
      all[(next + all.length) % all.length].focus();
    });

    // The menu itself, opened under its button, as a right click opens it.
    const menuButton = byId("menu-button");
    menuButton.addEventListener("click", () => {
      const box = menuButton.getBoundingClientRect();
      canvas.dispatchEvent(new MouseEvent("contextmenu", {
        bubbles: true, cancelable: true, button: 2, clientX: box.left, clientY: box.bottom,
      }));
    });

    // "Stopped" as a toggle a finger reaches, the panel's box its state.
    const playButton = byId("play-button");
    playButton.textContent = controls.stopped.parentElement.textContent.trim();
    playButton.addEventListener("click", () => {
      controls.stopped.checked = !controls.stopped.checked;
      controls.stopped.dispatchEvent(new Event("change"));
    });
    controls.stopped.addEventListener("change", () => refresh());

    const fullScreen = byId("full-screen");
    fullScreen.hidden = !document.fullscreenEnabled;
    fullScreen.addEventListener("click", () => {
      if (document.fullscreenElement) document.exitFullscreen();
      else document.documentElement.requestFullscreen().catch(() => {});
    });
    document.addEventListener("fullscreenchange", () =>
      fullScreen.setAttribute("aria-pressed", String(Boolean(document.fullscreenElement))));

    // ---- The panel's values, under the bars in the lesson layout.
    const values = { resolution: byId("resolution-value"), speed: byId("speed-value"), mass: byId("mass-value"),
                     spring: byId("spring-value") };
    const realTime = byId("real-time");
    const shown = engine.controlValues();
    realTime.textContent = shown.realTimeText;
    realTime.setAttribute("aria-description", shown.realTimeDescription);
    realTime.addEventListener("click", () => {
      controls.speed.value = String(engine.controlValues().realTimePosition);
      controls.speed.dispatchEvent(new Event("input"));
      controls.speed.dispatchEvent(new Event("change"));
    });
    function showValues() {
      const now = engine.controlValues();
      for (const [name, output] of Object.entries(values))
        if (output.textContent !== now[name]) output.textContent = now[name];
    }

    // The menu's entry is the switch; the box beside the bars shows it and flips it.
    const keepBox = byId("keep-state");
    keepBox.nextElementSibling.textContent = commandOf("keep-state").text;
    keepBox.addEventListener("change", () => {
      if (keepBox.checked !== engine.keepsState()) run("keep-state");
    });

    // What each button can do now: the command table's rule, as the menu shows it.
    function refresh() {
      for (const button of buttons)
        button.setAttribute("aria-disabled", String(!engine.commandEnabled(button.dataset.command, controls.stopped.checked)));
      playButton.setAttribute("aria-pressed", String(controls.stopped.checked));
      commandButton("lesson-layout").setAttribute("aria-pressed", String(layout === "lesson"));
      keepBox.checked = engine.keepsState();
    }
    const commandButton = (name) => buttons.find((button) => button.dataset.command === name);

    // ---- Arrangement and text size

    // The text size is the lesson layout's, as on the desktop: the classic window keeps its own.
    function apply() {
      const lesson = layout === "lesson";
      const scale = lesson ? textPercent / 100 : 1;
      body.classList.toggle("lesson", lesson);
      toolbar.hidden = !lesson;
      document.documentElement.style.setProperty("--text-scale", String(scale));
      ZerthaneDrawing.setTextScale(scale);
      redraw();
      refresh();
    }

    function choose(chosen) {
      layout = chosen;
      apply();
      showLessonMarks(layout === "lesson");
      remember();
      // The lesson shows its readouts and charts from the start, as the desktop's does.
      if (layout === "lesson" && !analysis.isOpen()) analysis.open();
      canvas.focus({ preventScroll: true });
      announce(`${commandOf("lesson-layout").text} ${layout === "lesson" ? "on" : "off"}.`);
    }

    function stepText(steps) {
      // The desktop's steps, from the engine.
      textPercent = steps === 0 ? 100 : engine.steppedTextPercent(textPercent, steps);
      apply();
      remember();
      announce(`${textPercent} %.`);
    }

    apply();
    showValues();
    if (layout === "lesson") {
      showLessonMarks(true);
      // Opened without taking the focus a first look has not given it.
      const focused = document.activeElement;
      analysis.open();
      if (focused && focused !== document.body) focused.focus({ preventScroll: true });
      else document.activeElement.blur();
      window.scrollTo(0, 0);
      byId("window").scrollTop = 0;
    }

    return {
      toggle: () => choose(layout === "lesson" ? "classic" : "lesson"),
      isLesson: () => layout === "lesson",
      largerText: () => stepText(1),
      smallerText: () => stepText(-1),
      normalText: () => stepText(0),
      showValues,
      refresh,
      settings: () => ({ layout, textPercent }),
    };
  }

  return { create, ClassicWidth };
})();
