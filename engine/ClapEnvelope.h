#pragma once

#include <juce_core/juce_core.h>

/** An exponential attack-decay-sustain-release envelope with its times given in samples.
    Each stage aims a little past its end value (by its target ratio), so it ends in finite
    time. A rate of 0 makes its stage end at the next step. */
class ClapEnvelope
{
public:
    enum class State
    {
        idle,
        attack,
        decay,
        sustain,
        release
    };

    ClapEnvelope();

    void setAttackRate (float samples);
    void setDecayRate (float samples);
    void setReleaseRate (float samples);
    void setSustainLevel (float level);
    void setTargetRatioA (float ratio);
    void setTargetRatioDR (float ratio);

    /** Restarts from 0 in the attack stage. */
    void startAttack();

    /** Enters the release stage from the current output. */
    void startRelease();

    /** Advances one sample and returns the new output. */
    float process()
    {
        switch (state)
        {
            case State::attack:
                output = attackBase + output * attackCoefficient;

                if (output >= 1.0f)
                {
                    output = 1.0f;
                    state = State::decay;
                }
                break;

            case State::decay:
                output = decayBase + output * decayCoefficient;

                if (output <= sustainLevel)
                {
                    output = sustainLevel;
                    state = State::sustain;
                }
                break;

            case State::release:
                output = releaseBase + output * releaseCoefficient;

                if (output <= 0.0f)
                {
                    output = 0.0f;
                    state = State::idle;
                }
                break;

            case State::idle:
            case State::sustain: break;
        }

        return output;
    }

    State getState() const noexcept { return state; }
    float getOutput() const noexcept { return output; }

private:
    static float coefficientFor (float rate, float targetRatio);
    void updateAttack();
    void updateDecay();
    void updateRelease();

    State state = State::idle;
    float output = 0.0f;
    float attackRate = 1.0f, decayRate = 1.0f, releaseRate = 1.0f;
    float attackCoefficient = 0.0f, decayCoefficient = 0.0f, releaseCoefficient = 0.0f;
    float sustainLevel = 1.0f;
    float targetRatioA = 0.01f, targetRatioDR = 0.0001f;
    float attackBase = 0.0f, decayBase = 0.0f, releaseBase = 0.0f;

    JUCE_LEAK_DETECTOR (ClapEnvelope)
};
