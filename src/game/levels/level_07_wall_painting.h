// Level 7, the wall-painting level: the player switches the paint tool on
// with the HUD's paint button and sprays the shop's side wall; once the
// painted share passes the threshold the painted wall is saved and shown,
// and three seconds later the tools go away and a customer comes in. The
// level completes when the customer who asks for a missing product has been
// dealt with, the painting being done. colorCounter is the coverage counter.
#pragma once
#include <string>
#include <vector>

#include "engine/audio/source.h"
#include "engine/object.h"
#include "engine/paint/surface_painter.h"
#include "engine/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/gameplay/ilevels.h"
#include "game/hud/level_progress.h"

namespace game {

class storeTexture;

class colorCounter;

class WallTexture : public eng::Component, public ILevels, public LevelProgress {
  public:
    eng::Ref<eng::GameObject> playerPosition;
    int missionCounter = 0;
    int totalMission = 0;
    std::vector<std::string> objectives;
    eng::Ref<eng::ui::Button> ok;
    eng::Ref<eng::GameObject> paintButtonControl; // its first text reads "Paint ON" / "Paint OFF"
    bool active = false;
    eng::Ref<eng::GameObject> paint;
    eng::Ref<eng::GameObject> paintCounter;
    eng::Ref<eng::GameObject> paintButton;
    bool painting = false;
    eng::Ref<game::storeTexture> storeTexture;
    eng::Ref<eng::audio::AudioSource> rubbing;
    eng::Ref<eng::GameObject> CustomerSpawner;
    eng::Ref<eng::ui::Button> Refuse;
    eng::Ref<eng::ui::Button> Get_Product;
    eng::Ref<eng::GameObject> MissingProduct_Chocolate;
    eng::Ref<eng::GameObject> wallMarker; // the pointer to the wall, gone once it is painted
    // Shown once the bar is fetched: where it is and what to do with it.
    std::string fetchedObjective;
    inline static eng::Ref<WallTexture> Instance;

    void UpdateData() override;
    void ActiveMainCamera(bool) override {}
    void UiAnims() override {}
    void OnBeginDrag() override;
    void OnDragEnd() override;
    // "Wall painted 40%" while painting, then "Customer 0/1".
    std::string progress_text() const override;

    void ActivePaint();
    void Controls(bool value);
    void Set_Texture_Value();
    // After the wall is painted: the tools go, the customers come.
    eng::Routine second_task();

    void awake() override;
    void start() override;
    void update() override;

  private:
    void show_objective();
    void refuse();
    void get_product();
    eng::Routine DestroyAI();
    eng::Ref<colorCounter> m_counter; // the coverage counter on paintCounter
    bool m_fetched = false;           // the bar was fetched for the customer
};

// The coverage counter on the paint display: reports once, when the painted
// share of the wall first rises above `endValue` percent.
class colorCounter : public eng::Component {
  public:
    eng::Ref<eng::ui::Image> imageFiller;
    // The painting surface whose share is counted (the wall's painter: our
    // painter measures the plane of its own object).
    eng::Ref<eng::paint::SurfacePainter> coverageCounter;
    bool complete = false;
    float endValue = 0.f;

    void start() override;
    void update() override;
};

} // namespace game
