#pragma once

#include "app/phase_result.h"

namespace zrv {

struct RunState;

/// Shows state.currentWord in state.currentSentence (marked by arrows, written to
/// state.currentSentenceWithArrows) with the candidates of state.zrvWordOptionsMap, reads answers
/// into state.userTransliterationSelection until one is a key of the map, and sets
/// state.currentZrvWord to its candidate. state.positionInSentence is the 1-based position of the
/// delimiter right after the word. A sentence that marked would be longer than any real one
/// (4 KiB) is shown as a window of 1 KiB on each side of the word, cut between UTF-8 characters
/// and with "..." where it goes on. The sentence and the candidates are written with the bytes
/// that could drive the terminal escaped (writeVisibly). Returns kHalt when the input ends before
/// a valid answer (the reading helper has printed the halt line).
PhaseResult chooseTransliteration(RunState& state);

}  // namespace zrv
