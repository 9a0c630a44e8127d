// Markers lead through doorways: a player in the office (or the shop) whose
// marked thing is outside is pointed at the room's doorway first, not through
// its wall, and one outside is led in through the doorway of the room that
// holds the thing; the marker is back on its thing once the player is
// through. The real level 1 scene, with its driver's and computer's markers.
#include <string>

#include "core_test_support.h"
#include "engine/graphics/markers.h"
#include "game/actors/humanoid_ai.h"
#include "game/levels/doorway_guidance.h"
#include "game/player/player.h"

namespace {

using namespace game_test;
using Guidance = game::DoorwayGuidance;

class DoorwayGuidanceTest : public GameplayScene {
  protected:
    void SetUp() override {
        GameplayScene::SetUp();
        start_level(1);
        // The computer and the trail to the tanker's driver, with their markers.
        find("World/Delivery/Office/Desk/PC")->set_active(true);
        find("Secondary_footPrinters")->set_active(true);
        guidance = w().find_object_of_type<Guidance>();
        ASSERT_TRUE(guidance);
    }
    void stand(glm::vec3 at) {
        gm().player->game_object().transform.set_position(at);
        run(0.05);
    }
    eng::ScreenMarker& marker(std::string_view path) {
        return *find(path)->get_component<eng::ScreenMarker>();
    }
    // Where the marker points now, and what it marks in the end.
    std::string points_at(std::string_view path) { return marker(path).tracked()->path(); }
    std::string leads_to(std::string_view path) {
        eng::GameObject* thing = guidance->led_to(marker(path));
        return thing ? thing->path() : marker(path).tracked()->path();
    }
    Guidance* guidance = nullptr;
};

constexpr const char* kDriver = "WalkInMarker";
constexpr const char* kComputer = "PCMarker";
const std::string kOfficeDoor = "World/Delivery/Office/Doorway";
const std::string kShopDoor = "World/ShopInterior/ShopDoorway";

TEST_F(DoorwayGuidanceTest, AMarkerPointsAtTheDoorwayOfTheRoomToLeaveOrEnterFirst) {
    const std::string driver = find(kDriver)->path(), computer = find(kComputer)->path();
    const struct {
        const char* where;
        glm::vec3 at;
        std::string driver_at, driver_label, computer_at, computer_label;
    } cases[] = {
        // At the computer the driver (out by the road) lies beyond the office's south wall.
        {"at the computer", {30.f, 0.f, 12.1f}, kOfficeDoor, "Way out", computer, ""},
        {"just out of the office's doorway", {30.f, 0.f, 6.5f}, driver, "", kOfficeDoor, "Way in"},
        {"in the shop", {-6.f, 0.f, 12.5f}, kShopDoor, "Way out", kShopDoor, "Way out"},
        {"on the forecourt", {18.f, 0.f, 0.f}, driver, "", kOfficeDoor, "Way in"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        stand(c.at);
        EXPECT_EQ(points_at(kDriver), c.driver_at);
        EXPECT_EQ(marker(kDriver).label, c.driver_label);
        EXPECT_EQ(points_at(kComputer), c.computer_at);
        EXPECT_EQ(marker(kComputer).label, c.computer_label);
        // Pointing at a doorway, each is still the marker of its own thing.
        EXPECT_EQ(leads_to(kDriver), driver);
        EXPECT_EQ(leads_to(kComputer), computer);
    }
}

TEST_F(DoorwayGuidanceTest, AMarkerGetsBackWhatItsOwnerGaveItAndPeopleAreLeftAlone) {
    eng::GameObject *post = nullptr, *bin = nullptr, *person = nullptr;
    eng::ScreenMarker *sign = nullptr, *named = nullptr, *on_person = nullptr;
    w().build([&] {
        post = &eng::create_object("Post");
        post->transform.set_position({10.f, 0.f, 0.f});
        bin = &eng::create_object("Bin");
        bin->transform.set_position({-20.f, 0.f, 0.f});
        sign = &eng::create_object("Sign").add_component<eng::ScreenMarker>();
        sign->target = post;
        sign->offset = {0.f, 0.5f, 0.f};
        named = &eng::create_object("Named").add_component<eng::ScreenMarker>();
        named->target = bin;
        named->label = "Bin";
        person = &eng::create_object("Walker");
        person->transform.set_position({12.f, 0.f, 2.f});
        person->add_component<game::HumanoidAI>();
        on_person = &eng::create_object("Wants").add_component<eng::ScreenMarker>();
        on_person->target = person;
    });
    stand({30.f, 0.f, 12.1f}); // in the office
    EXPECT_EQ(sign->tracked()->path(), kOfficeDoor);
    EXPECT_EQ(named->tracked()->path(), kOfficeDoor);
    EXPECT_EQ(named->label, "Bin") << "a marker's own words stay";
    EXPECT_EQ(on_person->tracked(), person) << "people come to the player";

    // Its owner moves it on to another thing outside: still through the doorway.
    sign->target = bin;
    run(0.05);
    EXPECT_EQ(sign->tracked()->path(), kOfficeDoor);
    EXPECT_EQ(guidance->led_to(*sign), bin);

    stand({30.f, 0.f, 5.f}); // out of the doorway
    EXPECT_EQ(sign->tracked(), bin);
    EXPECT_EQ(sign->offset, glm::vec3(0.f, 0.5f, 0.f));
    EXPECT_EQ(sign->label, "");
    EXPECT_EQ(named->tracked(), bin);
    EXPECT_EQ(guidance->led_to(*sign), nullptr);

    // A marker hidden while it points at the doorway is back on its thing.
    stand({30.f, 0.f, 12.1f});
    ASSERT_EQ(sign->tracked()->path(), kOfficeDoor);
    sign->game_object().set_active(false);
    run(0.05);
    EXPECT_EQ(sign->tracked(), bin);
    EXPECT_EQ(sign->label, "");
}

} // namespace
