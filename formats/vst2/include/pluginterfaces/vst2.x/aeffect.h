// JUCE's VST2 wrapper includes the classic header names; Debian's fst-dev provides them under another folder.
#pragma once
#include <pluginterfaces/fst/aeffect.h>
