// Markers lead through doorways: a player in the office (or the shop) whose
// marked thing is outside is pointed at the room's doorway first, not through
// its wall, and one outside is led in through the doorway of the room that
// holds the thing; the marker is back on its thing once the player stands in
// the opening or sees the thing through it with a clear way. The real level 1
// scene, with its driver's and computer's markers and a can on the shop's shelf.
#include <cmath>
#include <string>

#include "core_test_support.h"
#include "engine/graphics/markers.h"
#include "engine/physics/collider.h"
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
    // A can on the shop's back shelf, marked as the shop's products are.
    eng::GameObject* can_obj = nullptr;
    eng::ScreenMarker* can_marker = nullptr;
    w().build([&] {
        can_obj = &eng::create_object("BackShelfCan");
        can_obj->transform.set_position({-10.f, 1.1f, 13.f});
        can_obj->add_component<eng::BoxCollider>(glm::vec3{0.2f, 0.3f, 0.2f});
        can_marker = &eng::create_object("CanMarker").add_component<eng::ScreenMarker>();
        can_marker->target = can_obj;
        can_marker->label = "Cola";
    });
    const std::string driver = find(kDriver)->path(), computer = find(kComputer)->path();
    const std::string can = can_obj->path();
    const struct {
        const char* where;
        glm::vec3 at;
        std::string driver_at, driver_label, computer_at, computer_label, can_at;
    } cases[] = {
        // At the computer the driver (out by the road) lies beyond the office's south wall.
        {"at the computer", {30.f, 0.f, 12.1f}, kOfficeDoor, "Way out", computer, "", kOfficeDoor},
        // Two steps in, the road is in plain sight through the door.
        {"a step inside the office's door", {30.f, 0.f, 8.f}, driver, "", computer, "", kOfficeDoor},
        {"in the office's doorway", {30.f, 0.f, 7.f}, driver, "", computer, "", kShopDoor},
        // Out by its post, the wall hides the desk.
        {"in the office's doorway by its post", {29.7f, 0.f, 7.f}, driver, "", computer, "", kShopDoor},
        {"just out of the office's doorway", {30.f, 0.f, 6.5f}, driver, "", computer, "", kShopDoor},
        {"outside beside the office's door", {27.f, 0.f, 6.f}, driver, "", kOfficeDoor, "Way in", kShopDoor},
        {"in the shop", {-6.f, 0.f, 12.5f}, kShopDoor, "Way out", kShopDoor, "Way out", can},
        // A step past the door frame: in the shop.
        {"a step inside the shop's door", {-6.f, 0.f, 11.f}, kShopDoor, "Way out", kShopDoor, "Way out", can},
        {"in the shop's doorway", {-6.f, 0.f, 10.f}, driver, "", kOfficeDoor, "Way in", can},
        {"in front of the shop's door", {-6.f, 0.f, 9.6f}, driver, "", kOfficeDoor, "Way in", can},
        // Two steps before it, the back shelf's end is behind the front wall.
        {"two steps before the shop's door", {-6.f, 0.f, 8.8f}, driver, "", kOfficeDoor, "Way in", kShopDoor},
        {"on the forecourt", {18.f, 0.f, 0.f}, driver, "", kOfficeDoor, "Way in", kShopDoor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        stand(c.at);
        EXPECT_EQ(points_at(kDriver), c.driver_at);
        EXPECT_EQ(marker(kDriver).label, c.driver_label);
        EXPECT_EQ(points_at(kComputer), c.computer_at);
        EXPECT_EQ(marker(kComputer).label, c.computer_label);
        EXPECT_EQ(can_marker->tracked()->path(), c.can_at);
        EXPECT_EQ(can_marker->label, "Cola") << "its own words stay";
        // Pointing at a doorway, each is still the marker of its own thing.
        EXPECT_EQ(leads_to(kDriver), driver);
        EXPECT_EQ(leads_to(kComputer), computer);
        eng::GameObject* can_thing = guidance->led_to(*can_marker);
        EXPECT_EQ(can_thing ? can_thing : can_marker->tracked(), can_obj);
    }
}

TEST_F(DoorwayGuidanceTest, TheDoorwayIsMarkedInTheMiddleOfItsOpeningAtChestHeight) {
    const struct {
        const char* room;
        glm::vec3 at;
        std::string door;
        glm::vec3 point;
    } cases[] = {
        // The office's south wall runs along z 7, its opening x 29 to 31.
        {"office", {30.f, 0.f, 12.1f}, kOfficeDoor, {30.f, 1.3f, 7.f}},
        // The shop's front wall runs along z 10, its door x -7.5 to -4.5.
        {"shop", {-6.f, 0.f, 12.5f}, kShopDoor, {-6.f, 1.3f, 10.f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        stand(c.at);
        ASSERT_EQ(points_at(kDriver), c.door);
        const glm::vec3 p = eng::marked_point(marker(kDriver));
        EXPECT_NEAR(p.x, c.point.x, 0.01f);
        EXPECT_NEAR(p.y, c.point.y, 0.01f);
        EXPECT_NEAR(p.z, c.point.z, 0.01f);
    }
}

// Walking up to a doorway, a player looking level at it sees its point on
// the screen until the marker goes back on its thing: never down at the
// view's bottom edge as if it were behind.
TEST_F(DoorwayGuidanceTest, WalkingUpToADoorwayItsPointStaysInView) {
    const float half_fov = 65.f / 2.f, eye = 1.65f;
    const struct {
        const char* room;
        glm::vec3 door;
        glm::vec3 away; // from the door into the room
        const char* marker;
    } cases[] = {
        {"out of the office", {30.f, 0.f, 7.f}, {0.f, 0.f, 1.f}, kDriver},
        // Coming from the south-west, the wall beside the door hides the desk.
        {"into the office", {30.f, 0.f, 7.f}, {-0.6f, 0.f, -0.8f}, kComputer},
        {"out of the shop", {-6.f, 0.f, 10.f}, {0.f, 0.f, 1.f}, kDriver},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        int led = 0;
        for (float d = 3.f; d >= 0.f; d -= 0.1f) {
            stand(c.door + c.away * d);
            eng::ScreenMarker& m = marker(c.marker);
            if (!guidance->led_to(m)) continue;
            ++led;
            const glm::vec3 p = eng::marked_point(m);
            const float across =
                glm::length(glm::vec2(p.x - c.door.x, p.z - c.door.z) + glm::vec2(c.away.x, c.away.z) * d);
            const float down = glm::degrees(std::atan2(eye - p.y, across));
            EXPECT_LT(down, half_fov - 5.f) << d << " m from the door";
        }
        EXPECT_GT(led, 0) << "never led through the doorway";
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
