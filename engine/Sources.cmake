# The clap engine: filters, voices, synth layers and reverb.
set(QUORVEL_ENGINE_SOURCES)
