#include "game/services/in_app_review.h"

#include <string>

#include "engine/log.h"
#include "engine/prefs.h"
#include "game/core/shared_pref.h"

namespace game {

eng::Routine InAppReviewManager::RequestReview() {
    eng::log::error("Showing Review");
    co_return;
}

void DummyInAppReviewIOS::ShowInAppReview() {
    auto& prefs = eng::Prefs::get();
    int counter = prefs.get_int(SharedPref::LevelNumber, 0);
    for (int level :
         {IOSReview.iosReviewFirstLevel, IOSReview.iosReviewSecondLevel, IOSReview.iosReviewThirdLevel}) {
        if (counter == level &&
            prefs.get_int(std::string(SharedPref::LevelReviewIOS) + std::to_string(level), 0) == 1)
            return; // already asked for this level
    }
    // No prompt is opened and nothing is stored.
}

} // namespace game
