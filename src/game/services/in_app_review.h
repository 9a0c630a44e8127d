// Entry points for asking the player for a store review. Neither opens a
// prompt: the game asks through the HUD's rate-us popup after levels 2, 6, 9.
#pragma once
#include "engine/object.h"
#include "engine/routine.h"

namespace game {

class InAppReviewManager : public eng::Component {
  public:
    eng::Routine RequestReview();
};

struct IOSReviewLevelCount {
    int iosReviewFirstLevel = 0;
    int iosReviewSecondLevel = 0;
    int iosReviewThirdLevel = 0;
};

class DummyInAppReviewIOS : public eng::Component {
  public:
    IOSReviewLevelCount IOSReview;

    void ShowInAppReview();
};

} // namespace game
