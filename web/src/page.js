// The page: the classic window's controls and the drawing area, wired to
// the engine, and what the desktop adds, reached the same way (the drawing
// area's context menu and the same shortcuts). Handlers turn input into
// calls of the engine's session and draw the frame plan it returns; playback is paced by
// requestAnimationFrame, which the browser holds while the tab is hidden, so
// nothing is computed then.
//
// Index: messages · drawing · playback · shaping a packet · controls ·
// views, time and states · measurement · export · the menu's entries · links.
// Beside it: drawing.js (pixels), menu.js (the menu and shortcuts),
// dialogs.js, analysis.js and charts.js (the Analysis panel). A link is the
// engine's request: it reads, checks, plays and writes it (openLink,
// playOpenedLink, linkOf), in the command line's words.
"use strict";

(async () => {
  const byId = (id) => document.getElementById(id);
  const canvas = byId("paint-box");
  const context = canvas.getContext("2d", { alpha: false });
  const background = document.createElement("canvas");
  const backContext = background.getContext("2d", { alpha: false });
  const controls = {
    stopped: byId("stopped"), resolution: byId("resolution"), speed: byId("speed"),
    mass: byId("mass"), spring: byId("spring"), about: byId("about"),
  };
  const message = byId("message");
  const stateLine = byId("state-line");
  stateLine.dataset.shown = "";  // the written form of what the live region says
  const menu = byId("context-menu");

  const module = await createZerthaneEngine();
  const engine = new module.Engine();
  ZerthaneDrawing.measureFor(engine);

  engine.setPlaySpeedPosition(Number(controls.speed.value));
  let playing = false;
  let lastTick = null;          // ms: the tick count of the last advance
  let frameRequested = false;
  let drag = null;              // { mode, pressColumn, pressRow, column, row, velocity } while shaping
  let fixedSize = null;         // { width, height } from a link's size=WxH
  let view = "density";         // density | reim | phase
  // How the state on screen was made, in the link's terms; `made`, the last
  // state played, which Replay makes again after the oscillator has changed.
  // The engine's request with no option given: the defaults.
  const defaultRequest = () => engine.openLink("");
  let shown = defaultRequest();
  let made = shown;
  const sound = ZerthaneSound.create(engine);
  window.zerthaneSound = sound;  // the page tests read the audio graph's state
  let layout = null;  // layout.js: the classic window or the lesson layout, made once the page is wired
  const analysis = ZerthaneAnalysis.create({
    engine, announce: (text) => announce(text), freshSeed: () => freshSeed(), download: (blob, name) => download(blob, name),
    run: (name) => runCommand(name),
  });
  const planes = ZerthanePlanes.install({ section: byId("planes"), engine });
  const editor = ZerthaneEditor.create(engine);
  window.zerthaneEditor = editor;  // the page tests read the editor's rows
  window.zerthanePlanes = planes;  // the page tests read what the views were drawn from

  // ---- Messages and announcements

  function showMessage(line) {
    message.textContent = line;
    message.hidden = false;
  }
  function clearMessage() {
    message.hidden = true;
    message.textContent = "";
  }
  function announce(text) {
    // The live region is heard; the written form stays beside it for whoever reads it.
    stateLine.dataset.shown = text;
    stateLine.textContent = engine.spokenNews(text);
    layout?.refresh();
  }
  // A fault of the engine leaves the state as it was and is shown on one line.
  function check(fault) {
    if (fault) showMessage(fault);
    return !fault;
  }
  const seconds = (t) => `${t.toFixed(3)} s`;

  // ---- Drawing

  // A window narrower than the panel leaves the area no pixels: nothing is
  // drawn then (a canvas without pixels cannot be drawn from), while the
  // clock plays on and the next size draws again.
  const areaIsEmpty = () => canvas.width === 0 || canvas.height === 0;

  function drawBackground() {
    if (areaIsEmpty()) return;
    ZerthaneDrawing.drawBackground(backContext, engine.backgroundPlan());
  }

  // The frame of the current time as the engine plans it.
  function composeFrame() {
    if (areaIsEmpty()) return;
    const plan = engine.planFrame();
    if (!check(plan.fault)) return;
    ZerthaneDrawing.drawFrame(context, background, plan);
    analysis.frameShown();
    planes.refresh();
    sound.frameShown(engine.packetReady() && !controls.stopped.checked);
  }

  // The engine's command table: every entry's text and key, in the menu's order.
  const commands = engine.commands();
  const textOf = (name) => commands.find((command) => command.name === name).text;
  // The marks over the frame: the engine's entries that switch one.
  function toggleOverlay(command) {
    const on = engine.toggleOverlay(command);
    remember();
    if (!drag) composeFrame();
    announce(`${textOf(command)} ${on ? "on" : "off"}.`);
  }

  // A lesson reads positions and energies off the picture, as on the desktop:
  // the axes, the energy ladder and a bright potential while the lesson
  // layout is on, and the marks as they were after it.
  let marksBefore = null;
  function showLessonMarks(lesson) {
    const marks = ["overlay-axes", "overlay-energy-ladder", "overlay-bright-potential"];
    if (lesson) marksBefore ??= Object.fromEntries(marks.map((name) => [name, engine.overlayOn(name)]));
    for (const name of marks) {
      const on = lesson || (marksBefore?.[name] ?? false);
      if (engine.overlayOn(name) !== on) engine.toggleOverlay(name);
    }
    if (!lesson) marksBefore = null;
    // The ladder's levels labelled for the back row, as the desktop's lesson does.
    engine.setLevelsLabelled(lesson);
    if (!drag) composeFrame();
  }

  function drawPreview() {
    if (areaIsEmpty()) return;
    ZerthaneDrawing.drawPreview(context, background, engine.previewPlan());
    const arrow = drag && drag.pointer ? engine.dragArrowPlan()
      : drag && drag.mode === "kick" ? engine.kickArrowPlan(drag.pressColumn, drag.pressRow, drag.column) : null;
    if (arrow) ZerthaneDrawing.drawKickArrow(context, arrow);
  }

  function fitArea() {
    const area = byId("area");
    const width = fixedSize ? fixedSize.width : area.clientWidth;
    const height = fixedSize ? fixedSize.height : area.clientHeight;
    if (width === engine.width() && height === engine.height() && ZerthaneDrawing.holds(canvas, width, height)) return;
    ZerthaneDrawing.sizeCanvases([canvas, background], width, height);
    if (!check(engine.resize(width, height))) return;
    if (width <= 0 || height <= 0) return;
    drawBackground();
    composeFrame();
    // The fitted height keeps the last peak while a resize goes on and searches again once it stops.
    clearTimeout(settling);
    settling = setTimeout(() => {
      engine.areaSettled();
      if (!drag && !playing) composeFrame();
    }, engine.fitHeightSettleMs());
  }
  let settling = 0;

  // ---- Playback

  function advance(timestamp) {
    frameRequested = false;
    if (!playing) return;
    const now = Math.floor(timestamp);
    // Marks for the browser's performance tools and the benchmark.
    const started = performance.now();
    if (lastTick !== null) engine.advance(now - lastTick);
    lastTick = now;
    composeFrame();
    performance.measure("zerthane-frame", { start: started });
    requestFrame();
  }
  function requestFrame() {
    if (frameRequested) return;
    frameRequested = true;
    requestAnimationFrame(advance);
  }
  function startPlayback() {
    if (!engine.packetReady() || playing) return;
    playing = true;
    lastTick = null;
    requestFrame();
  }
  function pausePlayback() {
    playing = false;
  }
  // Back from a hidden tab the clock restarts where it was held.
  document.addEventListener("visibilitychange", () => { lastTick = null; });

  // ---- Shaping and releasing a packet: press, move, release with a mouse,
  // a pen or a finger. Shift shapes a coherent packet, Ctrl kicks one.

  function pixelOf(event) {
    const rect = canvas.getBoundingClientRect();
    return { x: Math.floor(event.clientX - rect.left), y: Math.floor(event.clientY - rect.top) };
  }

  canvas.addEventListener("pointerdown", (event) => {
    shortcuts.hide();
    if (event.button !== 0 || areaIsEmpty()) return;
    const { x, y } = pixelOf(event);
    const press = engine.dragPress(x, y, event.shiftKey, event.ctrlKey);
    if (!press.started && !press.fault) return;
    event.preventDefault();
    canvas.focus({ preventScroll: true });
    if (!check(press.fault)) return;
    canvas.setPointerCapture(event.pointerId);
    pausePlayback();
    drag = { pointer: true };
    drawPreview();
  });

  canvas.addEventListener("pointermove", (event) => {
    if (!drag || !drag.pointer) return;
    const { x, y } = pixelOf(event);
    const step = engine.dragMove(x, y);
    if (check(step.fault) && step.moved) drawPreview();
  });

  function endDrag(event) {
    if (!drag || !drag.pointer || event.button !== 0) return;
    drag = null;
    const started = performance.now();
    played(engine.dragRelease(pixelOf(event).x), started);
  }

  // After a release, from the pointer or the keys: the new state plays, or
  // the fault is shown and the state before stays. `started`: when the
  // release began, for the benchmark's mark of expansion, table and frame.
  function played(fault, started) {
    if (!check(fault)) {
      composeFrame();
      return;
    }
    composeFrame();
    performance.measure("zerthane-release", { start: started });
    clearMessage();
    // In metres, not pixels: its link opens the same packet on every screen.
    shown = { ...shown, ...engine.shownRecipe(), quench: "", measure: "", seed: "", measuredAt: null };
    afterNewState();
  }
  // The browser took the pointer (a gesture of its own, a lost touch), or a
  // long press opened the menu (touch.js): the drag is dropped and the state
  // before plays on.
  function abandonDrag() {
    if (!drag || !drag.pointer) return;
    drag = null;
    engine.dragCancel();
    composeFrame();
    if (!controls.stopped.checked) startPlayback();
  }
  ZerthaneTouch.install({ area: canvas, abandonDrag });
  canvas.addEventListener("pointerup", endDrag);
  canvas.addEventListener("pointercancel", abandonDrag);

  // The keyboard's drag, the desktop's: on the focused drawing area the
  // arrows move the engine's cursor a hundredth of the area (Alt, Page Up and
  // Page Down ten times as far), Shift shapes the coherent packet, Ctrl+Left
  // and Ctrl+Right set a kick; Enter or Space plays the drawn packet,
  // Shift+Enter the coherent one, Ctrl+Enter the kicked one; Escape drops it.
  const CursorKeys = { ArrowLeft: "left", ArrowRight: "right", ArrowUp: "up", ArrowDown: "down",
                       PageUp: "page-up", PageDown: "page-down" };
  canvas.addEventListener("keydown", (event) => {
    if (event.metaKey) return;
    const key = CursorKeys[event.key];
    if (key) {
      event.preventDefault();
      if (drag && !drag.keyboard) return;
      if (canvas.width === 0 || engine.height() < 3) return;
      if (!drag) {
        pausePlayback();
        drag = { keyboard: true };
      }
      const step = engine.cursorStep(key, event.altKey, event.shiftKey, event.ctrlKey);
      if (!check(step.fault)) return;
      const kicked = step.kick !== 0 && !step.coherent;
      Object.assign(drag, { mode: step.coherent ? "coherent" : kicked ? "kick" : "shape", pressColumn: step.column,
                            pressRow: step.row, column: step.column + (kicked ? step.kick : 0), row: step.row });
      drawPreview();
      announce(`${step.sentence}.`);
    } else if ((event.key === "Enter" || event.key === " ") && drag && drag.keyboard) {
      event.preventDefault();
      drag = null;
      const started = performance.now();
      const fault = engine.cursorPlay(event.shiftKey, event.ctrlKey);
      engine.cursorEnd();
      played(fault, started);
    } else if (event.key === "Escape" && drag && drag.keyboard) {
      event.preventDefault();
      drag = null;
      engine.cursorEnd();
      composeFrame();
      announce(engine.message("shaping-abandoned"));
      if (!controls.stopped.checked) startPlayback();
    }
  });

  // A new state, its frame composed, plays on (or is held while "Stopped" is checked).
  function afterNewState() {
    analysis.reset();
    const held = controls.stopped.checked;
    made = shown;
    // A replayed collapse has no measurement line of its own.
    const measured = shown.measure && engine.measurementLine() ? ` Measured: ${engine.measurementLine()}.` : "";
    const news = engine.releaseNews();
    announce(`${news ? `${news}.` : ""}${measured} ${held ? `Stopped at t = ${seconds(engine.simTime())}.` : "Playing."}`);
    if (!held) startPlayback();
  }

  // ---- Controls

  controls.stopped.addEventListener("change", () => {
    if (controls.stopped.checked) {
      pausePlayback();
      if (engine.packetReady() && !drag) composeFrame();
      if (engine.packetReady()) announce(`Stopped at t = ${seconds(engine.simTime())}.`);
    } else if (engine.packetReady()) {
      startPlayback();
      announce("Playing.");
    }
  });

  // Each bar's value in the desktop's words, for a screen reader: "particle
  // mass 2.0 times 10 to the minus 34 kilograms", not its position.
  function describeControls() {
    const words = engine.controlWords();
    for (const name of ["resolution", "speed", "mass", "spring"])
      controls[name].setAttribute("aria-valuetext", words[name]);
    layout?.showValues();
  }

  controls.resolution.addEventListener("input", () => {
    engine.setColumnStep(Number(controls.resolution.max) - Number(controls.resolution.value) + 1);
    drawBackground();
    if (drag) drawPreview();
    else composeFrame();
  });

  controls.speed.addEventListener("input", () => {
    engine.setPlaySpeedPosition(Number(controls.speed.value));
  });

  function changeOscillator() {
    pausePlayback();
    // A link quenches the state before it measures: a measured state is
    // linked to in its physical terms, as one replayed at other bars is.
    const hadPacket = engine.packetReady();
    const before = hadPacket && shown.measure ? { ...shown, ...engine.shownRecipe(), measure: "", seed: "", measuredAt: null }
      : shown;
    if (!check(engine.setOscillator(Number(controls.mass.value), Number(controls.spring.value)))) return;
    // Kept through a spring change, the state is the link's state quenched;
    // one quench a link can hold, and no change of mass.
    const quench = hadPacket ? engine.requestQuench() : null;
    shown = quench && before.source && !before.quench
      ? { ...before, springPosition: quench.springPosition, quench: quench.quench }
      : { ...shown, massPosition: Number(controls.mass.value), springPosition: Number(controls.spring.value), source: "" };
    drawBackground();
    composeFrame();
    analysis.reset();
    // Kept through the change (a quench), the state plays on on the new oscillator.
    if (engine.packetReady()) {
      describeNow();
      if (!controls.stopped.checked) startPlayback();
    } else {
      announce(engine.message("no-state-plays"));
    }
  }
  controls.mass.addEventListener("input", changeOscillator);
  controls.spring.addEventListener("input", changeOscillator);
  // After each bar's own handler, so the words are of the value it set.
  for (const name of ["resolution", "speed", "mass", "spring"])
    controls[name].addEventListener("input", describeControls);

  controls.about.addEventListener("click", () => byId("about-box").showModal());

  // Arriving on the drawing area, a screen reader hears what it shows, in
  // metres; what changes while it has focus is said once, as news.
  const areaHelp = canvas.getAttribute("aria-description");
  canvas.addEventListener("focus", () => {
    const state = engine.packetReady() ? engine.releaseNews() : "";
    canvas.setAttribute("aria-description", state ? `${state}. ${areaHelp}` : areaHelp);
  });

  // ---- Views, time and states

  const ViewNames = { density: textOf("view-density"), reim: textOf("view-reim"), phase: textOf("view-phase") };
  function chooseView(chosen) {
    view = chosen;
    engine.setView(chosen);
    remember();
    shown = { ...shown, view: chosen };
    if (!drag) composeFrame();
    announce(`View: ${ViewNames[chosen]}.`);
  }

  // Steps only while "Stopped" holds the clock.
  function stepTime(steps) {
    if (!controls.stopped.checked || !engine.packetReady()) return;
    engine.stepTime(steps);
    composeFrame();
    announce(`${engine.timeNews()}.`);
  }

  function stepPeriodEighths(steps) {
    if (!controls.stopped.checked || !engine.packetReady()) return;
    engine.stepPeriodEighths(steps);
    composeFrame();
    announce(`${engine.timeNews()}.`);
  }

  let goToUnit = "s";  // the unit Go to Time last took
  function goToTime() {
    if (!engine.packetReady()) {
      showMessage(engine.message("no-time-to-go-to"));
      return;
    }
    const note = engine.periodNote();
    ZerthaneDialogs.askTime((unit) => engine.timeText(unit === "T"), goToUnit, note, (text, unit) => {
      goToUnit = unit;
      if (!engine.packetReady()) return;
      pausePlayback();
      const refusal = engine.goToTime(text, unit === "T");
      if (refusal) {
        showMessage(refusal);
      } else {
        composeFrame();
        announce(`${engine.timeNews()}.`);
      }
      if (!controls.stopped.checked) startPlayback();
    });
  }

  function backToRelease() {
    if (!engine.packetReady()) return;
    pausePlayback();
    engine.resetTime();
    composeFrame();
    announce(`${engine.timeNews()}.`);
    if (!controls.stopped.checked) startPlayback();
  }

  // The last state again, made as it was made, at the current mass and spring.
  // The basis: the playing state is made again on it; links carry it.
  function chooseStateCount(count) {
    if (drag) return;
    pausePlayback();
    if (!check(engine.setStateCount(count))) return;
    shown = { ...shown, states: count };
    made = { ...made, states: count };
    composeFrame();
    announce(engine.basisNews(count));
    if (engine.packetReady() && !controls.stopped.checked) startPlayback();
  }

  function replay() {
    if (!engine.canReplay() || drag) return;
    pausePlayback();
    if (!check(engine.replay())) return;
    clearMessage();
    // A measured state plays its collapse again, not a new measurement: the
    // link keeps the oscillator it was measured at.
    const measuredAt = made.measure ? made.measuredAt ?? { massPosition: made.massPosition, springPosition: made.springPosition }
      : null;
    shown = { ...made, massPosition: Number(controls.mass.value), springPosition: Number(controls.spring.value),
              measuredAt, view };
    composeFrame();
    afterNewState();
  }

  // ---- Measurement: each draws with a seed of its own, which the line
  // shows and a link keeps, so the outcome can be had again.

  function freshSeed() {
    const words = crypto.getRandomValues(new Uint32Array(2));
    return ((BigInt(words[0]) << 32n) | BigInt(words[1])).toString();
  }

  function measureNow(kind) {
    if (drag) return;
    pausePlayback();
    // A collapse replayed at other bars is measured as the state it is, in
    // physical terms: the chain then starts from it.
    const measuredFrom = shown.measuredAt ? { ...shown, ...engine.shownRecipe(), quench: "", measuredAt: null } : shown;
    const seed = freshSeed();
    const found = kind === "energy" ? engine.measureEnergy(seed) : engine.measurePosition(seed);
    if (!found.measured) {
      // A refusal is the frame's measurement line, as on the desktop; a fault is shown on its own line.
      if (found.fault) showMessage(found.fault);
      composeFrame();
      announce(found.fault || found.line);
      if (engine.packetReady() && !controls.stopped.checked) startPlayback();
      return;
    }
    clearMessage();
    // The engine's chain of every measurement that made the state, each at its instant.
    shown = { ...measuredFrom, measure: found.measure, measuredAt: null };
    made = shown;
    // Watched, the collapse is held on screen.
    if (found.stops) controls.stopped.checked = true;
    composeFrame();
    analysis.reset();
    const held = controls.stopped.checked;
    announce(`Measured: ${found.line}. ${held ? "Stopped at t = 0.000 s." : "Playing."}`);
    if (!held) startPlayback();
  }

  function playChosen(source, n, m) {
    if (drag) return;
    pausePlayback();
    const fault = source === "eigenstate" ? engine.playEigenstate(n) : engine.playSuperposition(n, m);
    if (!check(fault)) return;
    clearMessage();
    shown = { ...shown, source, levelN: n, levelM: m, kick: null, measure: "", seed: "" };
    composeFrame();
    afterNewState();
  }

  function askChosenLevels() {
    editor.open(engine.playingLevels() || "0:1,1:1@90", engine.levelPresets(),
      (text) => engine.refuseLevels(text), (text) => {
        if (drag) return;
        pausePlayback();
        if (!check(engine.playLevels(text))) return;
        clearMessage();
        shown = { ...shown, source: "levels", levels: engine.playingLevels(), kick: null, quench: "", measure: "",
                  seed: "", measuredAt: null };
        composeFrame();
        afterNewState();
      });
  }

  function askEigenstate() {
    ZerthaneDialogs.setTopLevel(engine.stateCount() - 1);
    ZerthaneDialogs.askLevel(shown.source === "eigenstate" ? shown.levelN : 0, (n) => playChosen("eigenstate", n));
  }

  function askSuperposition() {
    const [n, m] = shown.source === "superpose" ? [shown.levelN, shown.levelM] : [0, 1];
    ZerthaneDialogs.setTopLevel(engine.stateCount() - 1);
    ZerthaneDialogs.askTwoLevels(n, m, (first, second) => playChosen("superpose", first, second));
  }

  // ---- Export

  function download(blob, name) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }

  function saveImage() {
    if (canvas.width === 0 || canvas.height === 0) {
      showMessage(engine.message("no-image-to-save"));
      return;
    }
    canvas.toBlob((blob) => download(blob, "zerthane.png"), "image/png");
    announce(engine.message("picture-saved"));
  }

  // The same picture on the clipboard, where the browser allows it.
  function copyImage() {
    if (canvas.width === 0 || canvas.height === 0) {
      showMessage(engine.message("no-image-to-copy"));
      return;
    }
    const picture = new Promise((done) => canvas.toBlob(done, "image/png"));
    navigator.clipboard.write([new ClipboardItem({ "image/png": picture })]).then(
      () => announce(engine.message("picture-copied")),
      () => showMessage(engine.message("clipboard-refused")));
  }

  function exportData() {
    if (!engine.packetReady()) {
      showMessage(engine.message("no-state-to-export"));
      return;
    }
    download(new Blob([engine.dataCsv()], { type: "text/csv" }), "zerthane.csv");
    announce(`The state at t = ${seconds(engine.simTime())} is saved as zerthane.csv.`);
  }

  // The link of what is on screen; the address bar takes its fragment too.
  function copyLink() {
    const fragment = engine.linkOf({
      ...shown, time: engine.packetReady() ? engine.simTime() : 0, userMarks: marksBefore,
      stopped: controls.stopped.checked,
      areaWidth: fixedSize ? fixedSize.width : 0, areaHeight: fixedSize ? fixedSize.height : 0,
    });
    const base = location.href.replace(/#.*$/, "");
    history.replaceState(null, "", fragment || base);
    const link = base + fragment;
    const done = () => announce(`${engine.message("link-copied")} ${link}`);
    if (navigator.clipboard && window.isSecureContext)
      navigator.clipboard.writeText(link).then(done, () => showMessage(`${engine.message("copy-this-link")} ${link}`));
    else
      showMessage(`${engine.message("copy-this-link")} ${link}`);
  }

  // The state in the engine's spoken words, the desktop's, at the instant on screen.
  function describeNow() {
    const words = engine.describeState();
    announce(`${words.charAt(0).toUpperCase()}${words.slice(1)}.`);
  }

  // ---- The menu and its shortcuts (menu.js): right click, the Menu key or
  // Shift+F10 on the drawing area opens it; the keys work anywhere on the page.

  // What each of the engine's commands does here; the table gives its text,
  // key, group and when it can be chosen.
  const handlers = {
    analysis: { run: () => analysis.open() },
    phasors: { run: () => planes.show("phasors") },
    "wigner-function": { run: () => planes.show("wigner") },
    "view-density": { run: () => chooseView("density"), checked: () => view === "density" },
    "view-reim": { run: () => chooseView("reim"), checked: () => view === "reim" },
    "view-phase": { run: () => chooseView("phase"), checked: () => view === "phase" },
    ...Object.fromEntries(commands.filter((command) => command.overlay).map(({ name }) =>
      [name, { run: () => toggleOverlay(name), toggle: () => engine.overlayOn(name) }])),
    "step-forward": { run: () => stepTime(1) },
    "step-back": { run: () => stepTime(-1) },
    "step-forward-eighth": { run: () => stepPeriodEighths(1) },
    "step-back-eighth": { run: () => stepPeriodEighths(-1) },
    "go-to-time": { run: goToTime },
    "back-to-release": { run: backToRelease },
    replay: { run: replay },
    "choose-eigenstate": { run: askEigenstate },
    "choose-superposition": { run: askSuperposition },
    "choose-levels": { run: askChosenLevels },
    ...Object.fromEntries([100, 200, 400].map((count) => [`basis-${count}-states`, {
      run: () => chooseStateCount(count), checked: () => engine.stateCount() === count,
    }])),
    "keep-state": {
      run: () => {
        engine.setKeepsState(!engine.keepsState());
        announce(engine.keepStateNews(engine.keepsState()));
      },
      toggle: () => engine.keepsState(),
    },
    "measure-energy": { run: () => measureNow("energy") },
    "measure-position": { run: () => measureNow("position") },
    "measure-copies": { run: () => analysis.measureCopies() },
    "stop-at-collapse": {
      run: () => {
        engine.setStopsAtCollapse(!engine.stopsAtCollapse());
        announce(engine.stopAtCollapseNews(engine.stopsAtCollapse()));
        if (!drag) composeFrame();
      },
      toggle: () => engine.stopsAtCollapse(),
    },
    "save-image": { run: saveImage },
    "copy-image": { run: copyImage },
    "export-data": { run: exportData },
    "copy-link": { run: copyLink },
    "sound-of-motion": {
      run: () => announce(engine.soundNews(
        sound.toggleMotion(engine.packetReady() && !controls.stopped.checked) ? "motion-on" : "motion-off")),
      toggle: () => sound.motionOn(),
    },
    "sound-of-density": { run: () => { sound.playDensity(); announce(engine.soundNews("density")); } },
    "sound-of-levels": { run: () => { sound.playLevels(); announce(engine.soundNews("levels")); } },
    "describe-state": { run: describeNow },
    "keyboard-shortcuts": { run: () => shortcuts.showHelp() },
    "lesson-layout": { run: () => layout.toggle(), toggle: () => layout.isLesson() },
    "larger-text": { run: () => layout.largerText() },
    "smaller-text": { run: () => layout.smallerText() },
    "normal-text": { run: () => layout.normalText() },
  };
  const entries = commands.map((command) => ({
    ...command, ...handlers[command.name],
    enabled: () => engine.commandEnabled(command.name, controls.stopped.checked),
  }));

  const shortcuts = ZerthaneMenu.install({
    menu, area: canvas, entries, fixedHelp: engine.fixedHelp(), isBusy: () => drag !== null,
  });

  // ---- Opening a link

  function resetToDefaults() {
    pausePlayback();
    // The defaults clear the state, whatever a change of the bars would keep.
    const keeps = engine.keepsState();
    engine.setKeepsState(false);
    fixedSize = null;
    controls.mass.value = 1;
    controls.spring.value = 1;
    controls.stopped.checked = false;
    view = "density";
    engine.setView(view);
    engine.setOscillator(1, 1);
    engine.setStateCount(100);
    shown = defaultRequest();
    engine.setKeepsState(keeps);
    fitArea();
    drawBackground();
    composeFrame();
  }

  function openLink(hash) {
    resetToDefaults();
    clearMessage();
    const fail = (line) => {
      resetToDefaults();
      showMessage(engine.linkRefusal(line));
      announce(engine.message("no-state-plays"));
    };
    const request = engine.openLink(hash);
    if (request.error) return fail(request.error);
    if (request.areaWidth) fixedSize = { width: request.areaWidth, height: request.areaHeight };
    controls.mass.value = request.massPosition;
    controls.spring.value = request.springPosition;
    // With reduced motion asked for, a state a link opens waits, held, for the student to play it.
    const stillness = window.matchMedia && window.matchMedia("(prefers-reduced-motion: reduce)").matches;
    controls.stopped.checked = request.stopped || (Boolean(request.source) && stillness);
    view = request.view;
    engine.setView(view);
    const unset = engine.setOscillator(request.massPosition, request.springPosition);
    if (unset) return fail(unset);
    fitArea();
    drawBackground();
    // The engine plays it as the batch mode does: the state, the instant,
    // a quench, a measurement and its replay at the bars on screen.
    const played = engine.playOpenedLink();
    if (played.failure) return fail(played.failure);
    // The measurements as drawn, every seed in them.
    shown = { ...request, measure: played.measure || request.measure };
    if (request.quench) controls.spring.value = request.quench.split(",")[0];
    drawBackground();
    if (!request.source) {
      composeFrame();
      announce(engine.message("no-state-plays"));
      return;
    }
    composeFrame();
    afterNewState();
  }

  // ---- What the page remembers between visits (localStorage): the marks,
  // the resolution and the speed, and the view where no link names one. A
  // browser that keeps nothing (a private window, storage off) starts afresh.
  const Remembered = "zerthane.settings";
  function remember() {
    try {
      localStorage.setItem(Remembered, JSON.stringify({
        overlays: engine.overlayLetters(), view, resolution: controls.resolution.value, speed: controls.speed.value,
        ...layout?.settings(),
      }));
    } catch { /* nothing kept */ }
  }
  function keptSettings() {
    try {
      const kept = JSON.parse(localStorage.getItem(Remembered) ?? "null");
      return kept && typeof kept === "object" ? kept : null;
    } catch { return null; }
  }
  function recall(linked) {
    const kept = keptSettings();
    if (!kept) return;
    // A link's marks stay on over what was kept.
    if (typeof kept.overlays === "string") engine.setOverlayLetters(`${kept.overlays},${linked ? engine.overlayLetters() : ""}`);
    for (const name of ["resolution", "speed"])
      if (kept[name] !== undefined) controls[name].value = kept[name];
    engine.setColumnStep(Number(controls.resolution.max) - Number(controls.resolution.value) + 1);
    engine.setPlaySpeedPosition(Number(controls.speed.value));
    if (!linked && ["density", "reim", "phase"].includes(kept.view)) {
      view = kept.view;
      engine.setView(view);
    }
  }
  for (const name of ["resolution", "speed"]) controls[name].addEventListener("change", remember);

  // A link pasted into the address bar of the open page opens too.
  window.addEventListener("hashchange", () => {
    openLink(location.hash);
    describeControls();
  });

  // Each toolbar button runs its entry as the menu does, when it can be chosen.
  const runCommand = (name) => {
    const entry = entries.find((candidate) => candidate.name === name);
    if (!entry.enabled || entry.enabled()) entry.run();
  };
  layout = ZerthaneLayout.create({ engine, commands, run: runCommand, controls, canvas, analysis, announce,
                                   kept: keptSettings(), remember, showLessonMarks,
                                   redraw: () => { if (!drag) composeFrame(); } });
  new ResizeObserver(() => { if (!fixedSize) fitArea(); }).observe(byId("area"));
  ZerthaneDrawing.onRatioChange(fitArea);
  fitArea();
  openLink(location.hash);
  recall(location.hash.length > 1);
  drawBackground();
  composeFrame();
  describeControls();
  document.body.dataset.ready = "true";
})();
