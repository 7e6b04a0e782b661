#pragma once
// Teaching where a stroke starts: on the first levels where the start matters (two nodes with an odd number of
// links), a stroke that started on another node and failed makes the board ring the two odd nodes softly, and
// the instructions line says why, for the rest of the level's attempts. Later levels give no such help.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

class StartLesson : public engine::ComponentOf<StartLesson> {
public:
    // The opening levels this may teach on (the lessons).
    static constexpr int kLessonLevels = 10;
    // The odd nodes of the level now on the board when it is one to teach on, else none.
    static std::vector<std::string> oddNodesToTeach();

    // At rest unless a failure is to be looked at, a retry to begin, or the rings of a lesson to put back.
    int stepsAtRest() const override;

protected:
    void update() override;

private:
    std::string strokeStart();
    void ring(const std::vector<std::string>& odd);
    int level_ = -1;            // the level the fields below are about
    bool failed_ = false;       // this attempt's failure has been looked at
    bool teaching_ = false;     // the rings are on, for every attempt of the level from now on
};
