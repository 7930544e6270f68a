// The link that opens a state: the URL fragment carries the desktop command
// line's options under the same names and values,
//   #mass-position=3&spring-position=20&release=120,200&time=0.7&view=density&stopped
// (also eigenstate=N, superpose=N,M, coherent=X, kick=V, size=WxH, and
// measure=energy|position with seed=S, which measures the state at `time`
// and shows what it collapsed to at its own t = 0; then replay-at=M,S plays
// that collapsed state again at mass and spring positions M and S, as Replay
// after moving the bars does, and mass-position and spring-position name the
// oscillator it was measured at). Reading
// gives a request or one line saying what is wrong; writing gives the
// fragment of what is on screen.
"use strict";

const ZerthaneFragment = (() => {
  const StateCount = 100;
  const MaxAreaSide = 4096;
  const StateSources = ["release", "eigenstate", "superpose", "coherent"];
  const Views = ["density", "reim", "phase"];

  // An echoed value is cut to its start, so a line stays one line however
  // long the link that was pasted.
  const EchoedLength = 40;
  function echoed(text) {
    const characters = [...text];
    return characters.length > EchoedLength ? `${characters.slice(0, EchoedLength).join("")}…` : text;
  }
  const quoted = (text) => `"${echoed(text)}"`;

  function wholeNumber(text) {
    return /^\s*[+-]?\d+\s*$/.test(text) ? Number.parseInt(text, 10) : NaN;
  }

  function readInteger(text, low, high) {
    const value = wholeNumber(text);
    if (!Number.isSafeInteger(value)) return { reason: `${quoted(text)} is not a whole number` };
    if (value < low || value > high) return { reason: `${value} is out of range ${low}–${high}` };
    return { value };
  }

  function readPair(text, separator, form, low, high) {
    const parts = text.split(separator);
    if (parts.length !== 2) return { reason: `${quoted(text)} is not of the form ${form}` };
    const values = [];
    for (const part of parts) {
      const value = wholeNumber(part);
      if (!Number.isSafeInteger(value)) return { reason: `${quoted(text)} is not of the form ${form} with whole numbers` };
      if (value < low || value > high) return { reason: `${value} is out of range ${low}–${high}` };
      values.push(value);
    }
    return { value: values };
  }

  function readNumber(text, what) {
    const value = /^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*$/.test(text) ? Number(text) : NaN;
    if (!Number.isFinite(value)) return { reason: `${quoted(text)} is not ${what}` };
    return { value };
  }

  // Each option reads its value into the request, or gives the reason it is bad.
  const AnyPixel = 2147483647;
  const Options = {
    "mass-position": (v, r) => set(readInteger(v, 1, 25), (x) => { r.massPosition = x; }),
    "spring-position": (v, r) => set(readInteger(v, 1, 50), (x) => { r.springPosition = x; }),
    release: (v, r) => set(readPair(v, ",", "X,Y", -AnyPixel, AnyPixel), (x) => {
      r.source = "release"; [r.releaseX, r.releaseY] = x;
    }),
    kick: (v, r) => set(readNumber(v, "a finite velocity in m/s"), (x) => { r.kick = x; }),
    eigenstate: (v, r) => set(readInteger(v, 0, StateCount - 1), (x) => { r.source = "eigenstate"; r.levelN = x; }),
    superpose: (v, r) => {
      const pair = readPair(v, ",", "N,M", 0, StateCount - 1);
      if (pair.reason) return pair.reason;
      if (pair.value[0] === pair.value[1]) return `${quoted(v)} names level ${pair.value[0]} twice (N and M must differ)`;
      r.source = "superpose"; [r.levelN, r.levelM] = pair.value;
      return "";
    },
    coherent: (v, r) => set(readInteger(v, -AnyPixel, AnyPixel), (x) => { r.source = "coherent"; r.coherentColumn = x; }),
    time: (v, r) => set(readNumber(v, "a number of seconds"), (x) => { r.time = x; }),
    view: (v, r) => {
      if (!Views.includes(v)) return `${quoted(v)} is not a view the page draws (${Views.join(", ")})`;
      r.view = v;
      return "";
    },
    size: (v, r) => {
      const pair = readPair(v, "x", "WxH", 0, AnyPixel);
      if (pair.reason) return pair.reason;
      const [width, height] = pair.value;
      if (width < 2 || height < 3) return `${width}x${height} is too small to draw (at least 2x3)`;
      if (width > MaxAreaSide || height > MaxAreaSide) return `${width}x${height} is larger than ${MaxAreaSide}x${MaxAreaSide}`;
      r.areaWidth = width; r.areaHeight = height;
      return "";
    },
    measure: (v, r) => {
      if (v !== "energy" && v !== "position") return `${quoted(v)} is not one of energy, position`;
      r.measure = v;
      return "";
    },
    seed: (v, r) => {
      const digits = v.trim();
      if (!/^\d+$/.test(digits) || BigInt(digits) > 18446744073709551615n)
        return `${quoted(v)} is not a whole number 0–18446744073709551615`;
      r.seed = BigInt(digits).toString();
      return "";
    },
    "replay-at": (v, r) => {
      // Each position against its own bar's range.
      const pair = readPair(v, ",", "M,S", -Infinity, Infinity);
      if (pair.reason) return pair.reason;
      const [mass, spring] = pair.value;
      if (mass < 1 || mass > 25) return `${mass} is out of range 1–25 for the mass position`;
      if (spring < 1 || spring > 50) return `${spring} is out of range 1–50 for the spring position`;
      r.replayAt = { massPosition: mass, springPosition: spring };
      return "";
    },
    stopped: (v, r) => {
      if (v !== null) return `takes no value, not ${quoted(v)}`;
      r.stopped = true;
      return "";
    },
  };

  function set(result, apply) {
    if (result.reason) return result.reason;
    apply(result.value);
    return "";
  }

  function defaults() {
    return {
      massPosition: 1, springPosition: 1, source: "", releaseX: 0, releaseY: 0, kick: null,
      levelN: 0, levelM: 0, coherentColumn: 0, time: 0, view: "density",
      areaWidth: 0, areaHeight: 0, stopped: false, measure: "", seed: "",
      // Where a measured state replayed at another oscillator was measured.
      measuredAt: null,
    };
  }

  // `hash` with or without its '#'. Result: { request } or { error: one line }.
  function parse(hash) {
    const text = hash.startsWith("#") ? hash.slice(1) : hash;
    const request = defaults();
    if (text === "") return { request };
    let firstSource = "";
    const given = new Set();
    for (const item of text.split("&")) {
      if (item === "") continue;
      const equals = item.indexOf("=");
      let name, value;
      try {
        name = decodeURIComponent(equals < 0 ? item : item.slice(0, equals));
        value = equals < 0 ? null : decodeURIComponent(item.slice(equals + 1));
      } catch {
        return { error: `${quoted(item)} is not a valid part of a link` };
      }
      const read = Object.hasOwn(Options, name) ? Options[name] : null;
      if (!read) return { error: `${echoed(name)}: not an option of a link (${Object.keys(Options).join(", ")})` };
      // A second value would otherwise silently replace the first, as on the command line.
      if (given.has(name)) return { error: `${name}: given more than once (give it once)` };
      given.add(name);
      if (value === null && name !== "stopped") return { error: `${name}: needs a value (${name}=…)` };
      if (StateSources.includes(name)) {
        if (firstSource && firstSource !== name)
          return { error: `${name}: the state is already made by ${firstSource} (give one of ${StateSources.join(", ")})` };
        firstSource = name;
      }
      const reason = read(value, request);
      if (reason) return { error: `${name}: ${reason}` };
    }
    if (request.kick !== null && request.source !== "release") return { error: "kick: needs release=X,Y, the packet it kicks" };
    if (request.seed && !request.measure) return { error: "seed: needs measure=energy or measure=position" };
    if (request.measure && !request.source)
      return { error: "measure: needs a state (release=X,Y, eigenstate=N, superpose=N,M or coherent=X)" };
    if (request.replayAt) {
      if (!request.measure) return { error: "replay-at: needs measure=energy or measure=position, the state it replays" };
      // The request's oscillator is the one on screen; the link's bars name where it was measured.
      request.measuredAt = { massPosition: request.massPosition, springPosition: request.springPosition };
      ({ massPosition: request.massPosition, springPosition: request.springPosition } = request.replayAt);
    }
    delete request.replayAt;
    const height = request.areaHeight || null;
    if (request.source === "release" && height !== null && request.releaseY > height - 3)
      return { error: `release: row ${request.releaseY} is in the bottom two rows of a ${height}-pixel-high area (rows up to ${height - 3} shape a packet)` };
    return { request };
  }

  // The fragment of what is on screen: `shown` holds the same fields as a request.
  function format(shown) {
    const parts = [];
    const replayed = shown.source && shown.measure && shown.measuredAt;
    const made = replayed ? shown.measuredAt : shown;
    if (made.massPosition !== 1) parts.push(`mass-position=${made.massPosition}`);
    if (made.springPosition !== 1) parts.push(`spring-position=${made.springPosition}`);
    switch (shown.source) {
      case "release":
        parts.push(`release=${shown.releaseX},${shown.releaseY}`);
        if (shown.kick !== null) parts.push(`kick=${shown.kick}`);
        break;
      case "eigenstate": parts.push(`eigenstate=${shown.levelN}`); break;
      case "superpose": parts.push(`superpose=${shown.levelN},${shown.levelM}`); break;
      case "coherent": parts.push(`coherent=${shown.coherentColumn}`); break;
      default: break;
    }
    // The shortest decimal that reads back as the same double.
    if (shown.source && shown.time !== 0) parts.push(`time=${String(shown.time)}`);
    if (shown.source && shown.measure) parts.push(`measure=${shown.measure}`, `seed=${shown.seed}`);
    if (replayed) parts.push(`replay-at=${shown.massPosition},${shown.springPosition}`);
    if (shown.view !== "density") parts.push(`view=${shown.view}`);
    if (shown.areaWidth) parts.push(`size=${shown.areaWidth}x${shown.areaHeight}`);
    if (shown.stopped) parts.push("stopped");
    return parts.length ? `#${parts.join("&")}` : "";
  }

  return { parse, format, defaults };
})();
