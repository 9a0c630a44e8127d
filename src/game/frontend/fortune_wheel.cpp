/*
 * Chooses the stop angle when a spin starts, eases the disc to it, then reads the prize from where
 * it stopped. TurnWheel sets the target and zeroes the clock, and update advances the clock and
 * turns the disc through angle(). The frame that passes the end calls GiveAwardByAngle, which
 * restarts the timer and hands the prize to RewardCoins.
 */
#include "game/frontend/fortune_wheel.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/world.h"
#include "game/core/number_text.h"

namespace game {

int FortuneWheelManager::prize_for_angle(int angle) {
    switch (angle) {
    case 0:
        return 1000;
    case -30:
    case -120:
    case -210:
    case -300:
        return 100;
    case -60:
    case -240:
        return 300;
    case -90:
        return 700;
    case -150:
    case -330:
        return 200;
    case -180:
        return 900;
    case -270:
        return 500;
    default:
        return 300;
    }
}

void FortuneWheelManager::on_enable() {
    if (coinsEarned) coinsEarned->text = "0";
    if (message) message->text = idleMessage;
}

void FortuneWheelManager::TurnWheel() {
    if (spinItBtn) spinItBtn->interactable = false;
    if (coinsEarned) coinsEarned->text = "0";
    _currentLerpRotationTime = 0.f;
    for (int i = 0; i < 12; ++i)
        _sectorsAngles[static_cast<size_t>(i)] = 30.f * static_cast<float>(i + 1);
    const int index = eng::rnd::range(0, 12);
    // The 1800 is five full turns. A sector angle of 90 gives -1890, which update later reduces to
    // -90, the 700 prize.
    _finalAngle = -(_sectorsAngles[static_cast<size_t>(index)] + 1800.f);
    _isStarted = true;
}

float FortuneWheelManager::angle() const {
    // After a spin the clock stays at kSpinSeconds, so this returns the unreduced final angle,
    // which shows the same disc position as _startAngle.
    if (!_isStarted) return _currentLerpRotationTime >= kSpinSeconds ? _finalAngle : _startAngle;
    const float u = _currentLerpRotationTime / kSpinSeconds;
    // This curve starts and ends with zero speed; at 2 of 4 seconds, u is 0.5 and s is exactly
    // 0.5.
    const float s = std::clamp(u * u * u * (u * (6.f * u - 15.f) + 10.f), 0.f, 1.f);
    return _startAngle + (_finalAngle - _startAngle) * s;
}

void FortuneWheelManager::update() {
    // Why Spin is greyed out: the caption over the countdown says what it counts to.
    if (countdownCaption && timerForSpin)
        countdownCaption->text = timerForSpin->is_due() ? "Free spin" : "Next free spin in";
    if (!_isStarted) return;
    _currentLerpRotationTime += eng::time().delta_time;
    bool ended = false;
    if (_currentLerpRotationTime > kSpinSeconds) {
        // Holding the clock at the limit makes the last frame land exactly on _finalAngle.
        _currentLerpRotationTime = kSpinSeconds;
        ended = true;
    }
    const float rotation = angle();
    if (Circle) Circle->transform.set_euler_angles({0.f, 0.f, rotation});
    if (ended) {
        _isStarted = false;
        // Must come before the award, which reads _startAngle; the reduced angle is also where the
        // next spin begins.
        _startAngle = std::fmod(_finalAngle, 360.f);
        GiveAwardByAngle();
    }
}

void FortuneWheelManager::GiveAwardByAngle() {
    if (timerForSpin) timerForSpin->ResetTimer();
    const int whole = static_cast<int>(std::trunc(_startAngle));
    RewardCoins(prize_for_angle(whole));
}

void FortuneWheelManager::RewardCoins(int prize) {
    eng::log::info("Reward Amount = " + std::to_string(prize));
    if (coinsEarned) coinsEarned->text = int_text(prize);
    if (message) message->text = "You won " + int_text(prize) + "!";
    lastPrize = prize;
    if (onPrize) onPrize(prize);
}

} // namespace game
