/*
 * Turns segment lengths in samples and target ratios into a coefficient and base per exponential
 * segment; each setter recomputes the pairs that depend on its value.
 */
#include "ClapEnvelope.h"

#include <cmath>

namespace
{
// Keeps the division and logarithm in coefficientFor finite when a ratio of zero or less is set.
constexpr float smallestRatio = 1.0e-9f;
} // namespace

ClapEnvelope::ClapEnvelope()
{
    updateAttack();
    updateDecay();
    updateRelease();
}

float ClapEnvelope::coefficientFor (float rate, float targetRatio)
{
    // A coefficient of 0 makes the base equal the target, so the segment has no curve.
    if (rate <= 0.0f)
        return 0.0f;

    // Over rate steps the distance to the target shrinks by targetRatio / (1 + targetRatio): with
    // ratio 1 and rate 100 it halves, taking an attack from 0 to 1 towards 2.
    return std::exp (-std::log ((1.0f + targetRatio) / targetRatio) / rate);
}

void ClapEnvelope::updateAttack()
{
    attackCoefficient = coefficientFor (attackRate, targetRatioA);
    attackBase = (1.0f - attackCoefficient) * (1.0f + targetRatioA);
}

void ClapEnvelope::updateDecay()
{
    decayCoefficient = coefficientFor (decayRate, targetRatioDR);
    decayBase = (sustainLevel - targetRatioDR) * (1.0f - decayCoefficient);
}

void ClapEnvelope::updateRelease()
{
    releaseCoefficient = coefficientFor (releaseRate, targetRatioDR);
    // Aims below zero, so the curve crosses silence instead of only approaching it.
    releaseBase = -targetRatioDR * (1.0f - releaseCoefficient);
}

void ClapEnvelope::setAttackRate (float samples)
{
    attackRate = samples;
    updateAttack();
}

void ClapEnvelope::setDecayRate (float samples)
{
    decayRate = samples;
    updateDecay();
}

void ClapEnvelope::setReleaseRate (float samples)
{
    releaseRate = samples;
    updateRelease();
}

void ClapEnvelope::setSustainLevel (float level)
{
    sustainLevel = level;
    updateDecay();
}

void ClapEnvelope::setTargetRatioA (float ratio)
{
    targetRatioA = std::max (smallestRatio, ratio);
    updateAttack();
}

void ClapEnvelope::setTargetRatioDR (float ratio)
{
    targetRatioDR = std::max (smallestRatio, ratio);
    updateDecay();
    updateRelease();
}

void ClapEnvelope::startAttack()
{
    output = 0.0f;
    state = State::attack;
}

void ClapEnvelope::startRelease()
{
    // Output is kept, so the release falls from the current level.
    state = State::release;
}
