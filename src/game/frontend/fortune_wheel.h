// The fortune wheel of the main menu: twelve sectors of 30 degrees; a spin
// turns the disc for four seconds by five full turns plus a stop angle, and
// the sector under the pointer gives the prize. The spin timer limits free
// spins and re-enables the spin button when one is due.
#pragma once
#include <array>
#include <functional>

#include "engine/object.h"
#include "engine/spin_timer.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace game {

class FortuneWheelManager : public eng::Component {
  public:
    static constexpr float kSpinSeconds = 4.f;

    bool _isStarted = false;
    std::array<float, 12> _sectorsAngles{};
    float _finalAngle = 0.f;
    float _startAngle = 0.f;
    float _currentLerpRotationTime = 0.f;
    eng::Ref<eng::GameObject> Circle;
    eng::Ref<eng::ui::Text> coinsEarned;
    eng::Ref<eng::ui::Button> spinItBtn;
    eng::Ref<eng::SpinTimer> timerForSpin;
    // Where a won prize goes (our menu adds it to the cash balance).
    std::function<void(int prize)> onPrize;
    // Names the prize won ("You won 100!"); shows idleMessage while no spin has ended.
    eng::Ref<eng::ui::Text> message;
    std::string idleMessage;
    eng::Ref<eng::ui::Text> countdownCaption; // "Next free spin in" while the timer counts down
    int lastPrize = 0;

    // The prize of an end angle reduced to (-360, 0], in whole degrees.
    static int prize_for_angle(int angle);
    // The angle (degrees, on the disc) of the sector that shows the prize of
    // end angle `angle`: turning the disc by `angle` brings it under the
    // pointer at the top. Used to paint the wheel.
    static float sector_centre_on_disc(int angle) { return static_cast<float>(-angle); }

    void TurnWheel();
    void GiveAwardByAngle();
    void RewardCoins(int prize);
    float angle() const;

    void on_enable() override;
    void update() override;
};

} // namespace game
