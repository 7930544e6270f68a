// The state as sound in the page, off until asked for: the engine decides
// what is heard (the motion's tone and ticks, the density's sweep, the levels'
// chord); this is the Web Audio graph that plays it. The audio context is
// made on the first request, which a browser allows only after a user's gesture.
"use strict";

const ZerthaneSound = (() => {
  const TickFrequency = 1760;  // Hz, as the desktop's tick
  const TickSeconds = 0.03;
  const TickGain = 0.08;
  const Glide = 0.02;          // s: a new tone is reached in about this

  function create(engine) {
    let graph = null;
    let motionOn = false;

    function ensureGraph() {
      if (graph) return graph;
      const context = new AudioContext();
      const oscillator = new OscillatorNode(context, { frequency: 440 });
      const gain = new GainNode(context, { gain: 0 });
      const panner = new StereoPannerNode(context, { pan: 0 });
      oscillator.connect(gain).connect(panner).connect(context.destination);
      oscillator.start();
      graph = { context, oscillator, gain, panner };
      return graph;
    }

    function tick() {
      const { context } = graph;
      const blip = new OscillatorNode(context, { frequency: TickFrequency });
      const envelope = new GainNode(context, { gain: 0 });
      const now = context.currentTime;
      envelope.gain.setValueAtTime(0, now);
      envelope.gain.linearRampToValueAtTime(TickGain, now + TickSeconds / 2);
      envelope.gain.linearRampToValueAtTime(0, now + TickSeconds);
      blip.connect(envelope).connect(context.destination);
      blip.start(now);
      blip.stop(now + TickSeconds);
    }

    // After each frame: the tone follows the state; quiet while stopped or off.
    function frameShown(playing) {
      if (!graph) return;
      const step = engine.motionSound();
      const now = graph.context.currentTime;
      const on = motionOn && playing;
      graph.oscillator.frequency.setTargetAtTime(step.frequency, now, Glide);
      graph.panner.pan.setTargetAtTime(step.pan, now, Glide);
      graph.gain.gain.setTargetAtTime(on ? step.gain : 0, now, Glide);
      if (on && step.tick) tick();
    }

    function playClip(samples) {
      const { context } = ensureGraph();
      if (samples.length === 0) return;
      const buffer = context.createBuffer(1, samples.length, context.sampleRate);
      buffer.copyToChannel(samples, 0);
      const source = new AudioBufferSourceNode(context, { buffer });
      source.connect(context.destination);
      source.start();
    }

    return {
      toggleMotion(playing) {
        motionOn = !motionOn;
        ensureGraph();
        if (graph.context.state === "suspended") graph.context.resume();
        frameShown(playing);
        return motionOn;
      },
      motionOn: () => motionOn,
      frameShown,
      playDensity: () => playClip(engine.densitySweep(ensureGraph().context.sampleRate)),
      playLevels: () => playClip(engine.levelChord(ensureGraph().context.sampleRate)),
      // For the tests: the graph's state, or null before the first request.
      state: () => (graph ? { context: graph.context.state, gain: graph.gain.gain.value } : null),
    };
  }

  return { create };
})();
