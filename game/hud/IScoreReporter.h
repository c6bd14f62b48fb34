// Where the in-game layer sends the run's bests at a defeat: the leaderboards.
#pragma once

namespace game {

class IScoreReporter {
public:
    virtual ~IScoreReporter() = default;
    virtual void ReportScore() = 0;
};

}  // namespace game
