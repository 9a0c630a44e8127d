/*
 * Plays a popup's opening or closing state for the length of its clip, and the shared button
 * click.
 */
#include "game/frontend/popup_animation.h"

#include "game/audio/sound_manager.h"

namespace game {

eng::Routine OpenClosePopupWIthAnim(bool show, eng::Ref<eng::anim::Animator> myAnim, std::string state) {
    // Switched on before the state plays and off only after the wait, so the closing clip is seen
    // to its end.
    if (show && myAnim) myAnim->game_object().set_active(true);
    if (myAnim) {
        const float length = myAnim->clip_length(state);
        const bool unscaled = myAnim->unscaled;
        if (myAnim->find_state(state)) myAnim->play(state);
        if (unscaled)
            co_await eng::wait_unscaled(length);
        else
            co_await eng::wait_seconds(length);
    }
    if (!show && myAnim) myAnim->game_object().set_active(false);
}

void PlayButtonSound() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(SoundName::ButtonClick);
}

} // namespace game
