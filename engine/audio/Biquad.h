// Second-order IIR filter (RBJ low-pass and friends) for one or two channels.
#pragma once

namespace engine {

class Biquad {
public:
    struct Coefficients {
        float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    };

    static Coefficients LowPass(float cutoffHz, float sampleRate, float q = 0.70710678f);
    static Coefficients HighPass(float cutoffHz, float sampleRate, float q = 0.70710678f);
    static Coefficients BandPass(float centerHz, float sampleRate, float q);

    void SetCoefficients(const Coefficients& c) { _c = c; }
    const Coefficients& GetCoefficients() const { return _c; }
    void Reset();

    float Process(float x, int channel = 0) {
        State& s = _s[channel];
        float y = _c.b0 * x + _c.b1 * s.x1 + _c.b2 * s.x2 - _c.a1 * s.y1 - _c.a2 * s.y2;
        s.x2 = s.x1;
        s.x1 = x;
        s.y2 = s.y1;
        s.y1 = y;
        return y;
    }
    // Feeds the history as if the filter were transparent, so that switching it on later does not
    // click.
    void Follow(float x, int channel = 0) {
        State& s = _s[channel];
        s.x2 = s.x1;
        s.x1 = x;
        s.y2 = s.y1;
        s.y1 = x;
    }

private:
    struct State {
        float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    };
    Coefficients _c{};
    State _s[2]{};
};

}  // namespace engine
