// The page: the specified window's controls and the drawing area, wired to
// the engine. Handlers turn input into engine calls and draw what the engine
// returns; playback is paced by requestAnimationFrame, which the browser
// holds while the tab is hidden, so nothing is computed then.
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
  const menu = byId("context-menu");

  const module = await createZerthaneEngine();
  const engine = new module.Engine();

  let columns = new Int32Array(0);
  let playSpeed = module.Engine.playSpeedAtPosition(Number(controls.speed.value));
  let playing = false;
  let lastTick = null;          // ms: the tick count of the last advance
  let frameRequested = false;
  let drag = null;              // { mode, pressColumn, pressRow, column, row, velocity } while shaping
  let fixedSize = null;         // { width, height } from a link's size=WxH
  // How the state on screen was made, in the link's terms.
  let shown = ZerthaneFragment.defaults();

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
    stateLine.textContent = text;
  }
  // A fault of the engine leaves the state as it was and is shown on one line.
  function check(fault) {
    if (fault) showMessage(fault);
    return !fault;
  }

  // ---- Drawing

  function drawBackground() {
    columns = engine.sampledColumns().slice();
    ZerthaneDrawing.drawBackground(backContext, background.width, background.height, columns,
                                   engine.potentialRows());
  }

  function composeFrame() {
    if (engine.packetReady())
      ZerthaneDrawing.drawCurve(context, background, columns, engine.densityRows());
    else
      ZerthaneDrawing.drawPrompt(context, background, canvas.width, canvas.height);
  }

  function drawPreview() {
    ZerthaneDrawing.drawCurve(context, background, columns, engine.previewRows());
    if (drag && drag.mode === "kick")
      ZerthaneDrawing.drawKickArrow(context, drag.pressColumn, drag.pressRow, drag.column, drag.velocity);
  }

  function fitArea() {
    const area = byId("area");
    const width = fixedSize ? fixedSize.width : area.clientWidth;
    const height = fixedSize ? fixedSize.height : area.clientHeight;
    if (width === engine.width() && height === engine.height() && canvas.width === width) return;
    canvas.width = background.width = width;
    canvas.height = background.height = height;
    canvas.style.width = `${width}px`;
    canvas.style.height = `${height}px`;
    if (!check(engine.resize(width, height))) return;
    if (width <= 0 || height <= 0) return;
    drawBackground();
    composeFrame();
  }

  // ---- Playback

  function advance(timestamp) {
    frameRequested = false;
    if (!playing) return;
    const now = Math.floor(timestamp);
    // Marks for the browser's performance tools and the benchmark.
    const started = performance.now();
    if (lastTick !== null) engine.advance(now - lastTick, playSpeed);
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

  // ---- Shaping and releasing a packet

  function pixelOf(event) {
    const rect = canvas.getBoundingClientRect();
    return { x: Math.floor(event.clientX - rect.left), y: Math.floor(event.clientY - rect.top) };
  }

  function shapeAt(x, y) {
    if (drag.mode === "coherent") return check(engine.shapeCoherent(x));
    if (drag.mode === "kick") {
      drag.velocity = engine.kickVelocity(drag.pressColumn, x);
      return true;
    }
    return check(engine.shape(x, y));
  }

  canvas.addEventListener("pointerdown", (event) => {
    hideMenu();
    if (event.button !== 0) return;
    const { x, y } = pixelOf(event);
    if (y > canvas.height - 3 || canvas.width === 0) return;
    event.preventDefault();
    canvas.focus({ preventScroll: true });
    canvas.setPointerCapture(event.pointerId);
    pausePlayback();
    const mode = event.ctrlKey ? "kick" : event.shiftKey ? "coherent" : "shape";
    drag = { mode, pressColumn: x, pressRow: y, column: x, row: y, velocity: 0 };
    // A kicked packet is shaped at the press, as a plain drag shapes it.
    if (mode === "kick" && !check(engine.shape(x, y))) return;
    if (shapeAt(x, y)) drawPreview();
  });

  canvas.addEventListener("pointermove", (event) => {
    if (!drag) return;
    const { x, y } = pixelOf(event);
    // The bottom two rows would give a packet of zero or negative height.
    if (y > canvas.height - 3) return;
    drag.column = x;
    drag.row = y;
    if (shapeAt(x, y)) drawPreview();
  });

  function endDrag(event) {
    if (!drag || event.button !== 0) return;
    const ended = drag;
    const { x } = pixelOf(event);
    drag = null;
    const started = performance.now();
    let fault;
    if (ended.mode === "kick") fault = engine.releaseKicked(engine.kickVelocity(ended.pressColumn, x));
    else fault = engine.release();
    if (!check(fault)) {
      composeFrame();
      return;
    }
    composeFrame();
    performance.measure("zerthane-release", { start: started });
    clearMessage();
    const pressedAt = ended.mode === "kick" ? { x: ended.pressColumn, y: ended.pressRow } : { x: ended.column, y: ended.row };
    shown = {
      ...shown, source: ended.mode === "coherent" ? "coherent" : "release",
      releaseX: pressedAt.x, releaseY: pressedAt.y, coherentColumn: ended.column,
      kick: ended.mode === "kick" ? engine.kickVelocity(ended.pressColumn, x) : null,
    };
    afterNewState(describeRelease());
  }
  canvas.addEventListener("pointerup", endDrag);
  canvas.addEventListener("pointercancel", endDrag);

  function describeRelease() {
    const centre = engine.center().toFixed(2);
    switch (shown.source) {
      case "coherent": return `Coherent packet released at x = ${centre} m.`;
      case "release": return shown.kick !== null
        ? `Kicked packet released at x = ${centre} m, v₀ = ${shown.kick.toFixed(2)} m/s.`
        : `Drawn Gaussian released at x = ${centre} m.`;
      case "eigenstate": return `Eigenstate n = ${shown.levelN} plays.`;
      case "superpose": return `Superposition of n = ${shown.levelN} and m = ${shown.levelM} plays.`;
      default: return "";
    }
  }

  // A new state, its frame composed, plays on (or is held while "Stopped" is checked).
  function afterNewState(description) {
    const held = controls.stopped.checked;
    announce(`${description} ${held ? `Stopped at t = ${engine.simTime()} s.` : "Playing."}`);
    if (!held) startPlayback();
  }

  // ---- Controls

  controls.stopped.addEventListener("change", () => {
    if (controls.stopped.checked) {
      pausePlayback();
      if (engine.packetReady() && !drag) composeFrame();
      if (engine.packetReady()) announce(`Stopped at t = ${engine.simTime().toFixed(3)} s.`);
    } else if (engine.packetReady()) {
      startPlayback();
      announce("Playing.");
    }
  });

  controls.resolution.addEventListener("input", () => {
    engine.setColumnStep(Number(controls.resolution.max) - Number(controls.resolution.value) + 1);
    drawBackground();
    if (drag) drawPreview();
    else composeFrame();
  });

  controls.speed.addEventListener("input", () => {
    playSpeed = module.Engine.playSpeedAtPosition(Number(controls.speed.value));
  });

  function changeOscillator() {
    pausePlayback();
    engine.setOscillator(Number(controls.mass.value), Number(controls.spring.value));
    shown = { ...shown, massPosition: Number(controls.mass.value), springPosition: Number(controls.spring.value), source: "" };
    drawBackground();
    composeFrame();
    announce("No state plays: draw a packet.");
  }
  controls.mass.addEventListener("input", changeOscillator);
  controls.spring.addEventListener("input", changeOscillator);

  controls.about.addEventListener("click", () => byId("about-box").showModal());

  // ---- The context menu: right click, the Menu key or Shift+F10 on the drawing area

  function showMenu(x, y) {
    menu.hidden = false;
    const width = menu.offsetWidth;
    const height = menu.offsetHeight;
    menu.style.left = `${Math.max(0, Math.min(x, window.innerWidth - width))}px`;
    menu.style.top = `${Math.max(0, Math.min(y, window.innerHeight - height))}px`;
    menu.querySelector("[role=menuitem]").focus();
  }
  function hideMenu() {
    if (menu.hidden) return;
    menu.hidden = true;
  }
  canvas.addEventListener("contextmenu", (event) => {
    event.preventDefault();
    if (drag) return;
    const rect = canvas.getBoundingClientRect();
    // The keyboard's menu opens over the middle of the area.
    const fromKeyboard = event.button !== 2 || (event.clientX === 0 && event.clientY === 0);
    if (fromKeyboard) showMenu(rect.left + rect.width / 2, rect.top + rect.height / 2);
    else showMenu(event.clientX, event.clientY);
  });
  menu.addEventListener("keydown", (event) => {
    const items = [...menu.querySelectorAll("[role=menuitem]")];
    const index = items.indexOf(document.activeElement);
    if (event.key === "Escape") {
      hideMenu();
      canvas.focus();
    } else if (event.key === "ArrowDown" || event.key === "ArrowUp") {
      const step = event.key === "ArrowDown" ? 1 : -1;
      items[(index + step + items.length) % items.length].focus();
    } else {
      return;
    }
    event.preventDefault();
  });
  document.addEventListener("pointerdown", (event) => {
    if (!menu.contains(event.target)) hideMenu();
  });
  menu.addEventListener("click", (event) => {
    const item = event.target.closest("[data-command]");
    if (!item) return;
    hideMenu();
    if (item.dataset.command === "copy-link") copyLink();
  });

  // The link of what is on screen; the address bar takes its fragment too.
  function copyLink() {
    const fragment = ZerthaneFragment.format({
      ...shown, time: engine.packetReady() ? engine.simTime() : 0,
      stopped: controls.stopped.checked,
      areaWidth: fixedSize ? fixedSize.width : 0, areaHeight: fixedSize ? fixedSize.height : 0,
    });
    const base = location.href.replace(/#.*$/, "");
    history.replaceState(null, "", fragment || base);
    const link = base + fragment;
    const done = () => announce(`Link copied: ${link}`);
    if (navigator.clipboard && window.isSecureContext)
      navigator.clipboard.writeText(link).then(done, () => showMessage(`Copy this link: ${link}`));
    else
      showMessage(`Copy this link: ${link}`);
  }

  // ---- Opening a link

  function resetToDefaults() {
    pausePlayback();
    fixedSize = null;
    controls.mass.value = 1;
    controls.spring.value = 1;
    controls.stopped.checked = false;
    engine.setOscillator(1, 1);
    shown = ZerthaneFragment.defaults();
    fitArea();
    drawBackground();
    composeFrame();
  }

  function playRequest(request) {
    switch (request.source) {
      case "release": {
        if (request.releaseY > canvas.height - 3)
          return `release: row ${request.releaseY} is in the bottom two rows of a ${canvas.height}-pixel-high area (rows up to ${canvas.height - 3} shape a packet)`;
        const fault = engine.shape(request.releaseX, request.releaseY);
        if (fault) return `release: ${fault}`;
        const played = request.kick !== null ? engine.releaseKicked(request.kick) : engine.release();
        return played ? `${request.kick !== null ? "kick" : "release"}: ${played}` : "";
      }
      case "eigenstate": {
        const fault = engine.playEigenstate(request.levelN);
        return fault ? `eigenstate: ${fault}` : "";
      }
      case "superpose": {
        const fault = engine.playSuperposition(request.levelN, request.levelM);
        return fault ? `superpose: ${fault}` : "";
      }
      case "coherent": {
        const fault = engine.shapeCoherent(request.coherentColumn) || engine.release();
        return fault ? `coherent: ${fault}` : "";
      }
      default:
        return "";
    }
  }

  function openLink(hash) {
    resetToDefaults();
    clearMessage();
    const parsed = ZerthaneFragment.parse(hash);
    const fail = (line) => {
      resetToDefaults();
      showMessage(`This link could not be opened: ${line}. The default window is shown.`);
      announce("No state plays: draw a packet.");
    };
    if (parsed.error) return fail(parsed.error);
    const request = parsed.request;
    if (request.areaWidth) fixedSize = { width: request.areaWidth, height: request.areaHeight };
    controls.mass.value = request.massPosition;
    controls.spring.value = request.springPosition;
    controls.stopped.checked = request.stopped;
    engine.setOscillator(request.massPosition, request.springPosition);
    fitArea();
    drawBackground();
    const fault = playRequest(request);
    if (fault) return fail(fault);
    shown = { ...request };
    if (!request.source) {
      composeFrame();
      announce("No state plays: draw a packet.");
      return;
    }
    engine.setSimTime(request.time);
    composeFrame();
    afterNewState(describeRelease());
  }

  // A link pasted into the address bar of the open page opens too.
  window.addEventListener("hashchange", () => openLink(location.hash));

  new ResizeObserver(() => { if (!fixedSize) fitArea(); }).observe(byId("area"));
  fitArea();
  openLink(location.hash);
  document.body.dataset.ready = "true";
})();
