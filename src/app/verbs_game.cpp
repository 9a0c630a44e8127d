// The console's game verbs: interface controls (click, press, release, type,
// slide), input (key, axis), preferences (setpref), level selection (play),
// and the game's fields of the `state` snapshot.
#include <charconv>
#include <cmath>
#include <limits>
#include <map>

#include "app/console.h"
#include "app/verbs_game.h"
#include "content/levels/levels.h"
#include "content/scenes.h"
#include "engine/input.h"
#include "engine/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/world.h"
#include "game/frontend/player_settings.h"

namespace app {
namespace {

double number(const std::string& text, const char* what) {
    return parse_number(text, what);
}

// Works on the double first: a fraction fails the floor comparison, as does NaN, and the limits
// are tested before the cast because casting an out-of-range double to int is undefined.
// 2147483647 passes; 2147483648 is exact as a double and is refused.
int whole_number(const std::string& text, const char* what) {
    double v = number(text, what);
    if (v != std::floor(v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw CommandError("'" + text + "' is not " + what);
    return static_cast<int>(v);
}

// Checks the lower bound alone. Extra words are ignored by the verbs here, except `type`, which
// joins them into its text.
void need(const std::vector<std::string>& args, size_t n, const char* usage) {
    if (args.size() < n) throw CommandError(std::string("usage: ") + usage);
}

// An object by path ("HUD/objectivesPopUp/OK") or by a name only one object has.
eng::GameObject& resolve(const std::string& path) {
    bool ambiguous = false;
    eng::GameObject* obj = eng::world().find_any(path, &ambiguous);
    if (!obj) throw CommandError("no object '" + path + "'");
    if (ambiguous) {
        // Second pass over the world, made just for the error message. The counter moves on a name
        // match, so with six objects called "OK" the message lists the first four paths and the
        // visit still runs on.
        std::string paths;
        int shown = 0;
        eng::world().visit([&](eng::GameObject& o) {
            if (o.name == path && shown++ < 4) paths += (paths.empty() ? "" : ", ") + o.path();
            return true;
        });
        throw CommandError("'" + path + "' names more than one object (" + paths + "); give its path");
    }
    return *obj;
}

// Finds the component a verb needs, or fails with the object's full path. `press` asks for the
// base Widget, so it is not limited to buttons.
template <class W> W& widget(eng::GameObject& obj, const char* kind) {
    if (W* w = obj.get_component<W>()) return *w;
    throw CommandError("'" + obj.path() + "' has no " + kind);
}

// Why a widget cannot take a touch now ("" when it can).
std::string why_untouchable(eng::ui::Widget& w) {
    // Buttons have their own check in the event system; other controls are tested here for being
    // active and for the canvas groups above them. The first reason found is returned.
    if (auto* b = dynamic_cast<eng::ui::Button*>(&w)) {
        std::string why = eng::ui::why_not_clickable(*b);
        if (!why.empty()) return why;
    } else {
        if (!w.game_object().active_in_hierarchy()) return "'" + w.game_object().path() + "' is inactive";
        if (!w.groups_allow_interaction())
            return "a canvas group above '" + w.game_object().path() + "' blocks it";
    }
    // Tested last for both kinds, so a control that is inactive or blocked reports that reason and
    // not what lies over it.
    if (eng::ui::Widget* over = eng::ui::covered_by(w))
        return "'" + w.game_object().path() + "' is covered by '" + over->game_object().path() + "'";
    return "";
}

// Pointer ids of the controls held by `press`, by object path.
std::map<std::string, int>& held() {
    // A function-local static, so the map outlives a single command and `press` and `release`
    // share it. An entry exists from a successful press until its release.
    static std::map<std::string, int> h;
    return h;
}

Json click(Console&, const std::vector<std::string>& args, const std::string&) {
    need(args, 1, "click PATH");
    eng::GameObject& obj = resolve(args[0]);
    auto& b = widget<eng::ui::Button>(obj, "button");
    std::string path = obj.path(); // the click may end the object's scene
    std::string why = why_untouchable(b);
    // eng::ui::click can refuse as well and returns its reason, or an empty string on success. It
    // runs only when the first check found nothing, and both reasons end in the same error.
    if (why.empty()) why = eng::ui::click(b);
    if (!why.empty()) throw CommandError("cannot click '" + path + "': " + why);
    return Json{{"clicked", path}};
}

Json press(Console&, const std::vector<std::string>& args, const std::string&) {
    need(args, 1, "press PATH");
    eng::GameObject& obj = resolve(args[0]);
    auto& w = widget<eng::ui::Widget>(obj, "interface control");
    std::string why = why_untouchable(w);
    if (!why.empty()) throw CommandError("cannot press '" + obj.path() + "': " + why);
    // The key is the object's full path, not the word typed, so a control pressed by its short
    // name can be released by its path. It is a copy, and the object is not touched again after
    // the pointer goes down.
    std::string key = obj.path();
    // A second press would overwrite the stored id, and the first pointer could then no longer be
    // raised.
    if (held().count(key)) throw CommandError("'" + key + "' is already held");
    // Picks an id one above the highest held, starting at 100, so no two held controls share a
    // pointer. With 100 and 102 held the next is 103; with nothing held it is 100 again.
    int id = 100;
    for (auto& [k, v] : held())
        id = std::max(id, v + 1);
    eng::ui::pointer_down(w.screen_rect().center(), id);
    held()[key] = id;
    return Json{{"pressed", key}};
}

// Ends a hold begun by `press`. If the word given is itself a stored key, the object may be
// missing; otherwise the word must resolve to one object, whose path is then looked up in the held
// map.
Json release(Console&, const std::vector<std::string>& args, const std::string&) {
    need(args, 1, "release PATH");
    // A held control whose object is gone can still be let go by the path it was pressed with.
    eng::GameObject* obj = held().count(args[0]) ? eng::world().find_any(args[0]) : &resolve(args[0]);
    std::string key = obj ? obj->path() : args[0];
    auto it = held().find(key);
    if (it == held().end()) throw CommandError("'" + key + "' is not held (press it first)");
    int id = it->second;
    // The entry goes before the event is sent, so the control counts as free while its release is
    // handled. The id was copied first because erasing invalidates the iterator.
    held().erase(it);
    auto* w = obj ? obj->get_component<eng::ui::Widget>() : nullptr;
    // The up event must carry the same id as the down event to end that pointer. Without a widget
    // to take the position from, the point (-1, -1) is used.
    eng::ui::pointer_up(w ? w->screen_rect().center() : glm::vec2(-1.f), id);
    return Json{{"released", key}};
}

// Replaces the field's content, where `press` and `click` act on a pointer. Both checks come
// before the focus moves, so a refused command leaves the field as it was.
Json type(Console&, const std::vector<std::string>& args, const std::string&) {
    need(args, 2, "type PATH TEXT");
    eng::GameObject& obj = resolve(args[0]);
    auto& field = widget<eng::ui::InputField>(obj, "text input");
    if (!field.is_interactable())
        throw CommandError("cannot type into '" + obj.path() + "': it is not interactable");
    if (eng::ui::Widget* over = eng::ui::covered_by(field))
        throw CommandError("cannot type into '" + obj.path() + "': covered by '" +
                           over->game_object().path() + "'");
    // Words are joined with one space: `type PATH John Smith` enters "John Smith". Runs of spaces
    // survive only inside a quoted word.
    std::string text = args[1]; // the words after the path (quotes group words as usual)
    for (size_t i = 2; i < args.size(); ++i)
        text += " " + args[i];
    // The order matters: text_input and key_input name no field, so the focus has to be set first,
    // and the old text is cleared so that the new text is not added to it.
    field.focus();
    field.set_text("");
    eng::ui::text_input(text);
    eng::ui::key_input(eng::ui::Key::Enter); // confirms, as the keyboard's done key
    // Read back from the field, so the reply shows what it holds after the confirmation, which may
    // differ from what was sent.
    return Json{{"text", field.text()}};
}

Json slide(Console&, const std::vector<std::string>& args, const std::string&) {
    need(args, 2, "slide PATH VALUE");
    eng::GameObject& obj = resolve(args[0]);
    auto& slider = widget<eng::ui::Slider>(obj, "slider");
    // The bounds keep the later cast to float in range. The slider's own range is not tested here;
    // the reply reads the value back to show what the slider holds.
    double v = parse_number(args[1], "a slider value", -1e9, 1e9);
    if (!slider.is_interactable())
        throw CommandError("cannot slide '" + obj.path() + "': it is not interactable");
    if (eng::ui::Widget* over = eng::ui::covered_by(slider))
        throw CommandError("cannot slide '" + obj.path() + "': covered by '" + over->game_object().path() +
                           "'");
    slider.set_value(static_cast<float>(v));
    return Json{{"value", slider.value()}};
}

Json key(Console&, const std::vector<std::string>& args, const std::string&) {
    need(args, 2, "key NAME down|up");
    if (args[0].empty()) throw CommandError("a key needs a name");
    // Other words are refused here, so the comparisons with "down" below can take everything else
    // to mean "up".
    if (args[1] != "down" && args[1] != "up") throw CommandError("usage: key NAME down|up");
    eng::input::set_key(args[0], args[1] == "down");
    return Json{{"key", args[0]}, {"held", args[1] == "down"}};
}

Json axis(Console&, const std::vector<std::string>& args, const std::string&) {
    need(args, 2, "axis NAME VALUE");
    // The message below repeats these names, so a new axis has to be added in both places.
    static const char* const known[] = {"Horizontal", "Vertical", "Mouse X", "Mouse Y"};
    if (std::find(std::begin(known), std::end(known), args[0]) == std::end(known))
        throw CommandError("no input axis '" + args[0] + "' (Horizontal, Vertical, Mouse X, Mouse Y)");
    double v = parse_number(args[1], "an axis value", -1e5, 1e5);
    eng::input::set_axis(args[0], static_cast<float>(v));
    // The value is read back from the input system, so the reply gives the axis as it now stands.
    return Json{{"axis", args[0]}, {"value", eng::input::get_axis_raw(args[0])}};
}

// Writes one preference. The stored type, a key binding and the value itself are all checked
// before the store is changed, so a refused command leaves it untouched.
Json setpref(Console&, const std::vector<std::string>& args, const std::string&) {
    need(args, 3, "setpref KEY int|float|string VALUE");
    auto& prefs = eng::Prefs::get();
    const std::string& k = args[0];
    if (k.empty()) throw CommandError("a preference needs a key");
    // The game reads each key as one type; another type would read as the default everywhere.
    for (const auto& e : prefs.entries()) {
        // Indexed by the entry's type, so the order of the names must follow the values of that
        // enumeration. A key not yet in the store matches no entry and may take any of the three
        // types.
        static const char* const names[] = {"int", "float", "string"};
        if (e.key == k && args[1] != names[e.type])
            throw CommandError("the preference '" + k + "' holds " +
                               (e.type == eng::Prefs::Entry::Int ? "an " : "a ") + names[e.type] +
                               "; setpref keeps its type");
    }
    // A key binding is checked as the settings panel would check it.
    if (k.rfind("Key.", 0) == 0 && game::PlayerSettings::control_key(k.substr(4))) {
        // Reached when the part after "Key." names a control: "Key.Jump" is looked up as "Jump".
        // Other keys with that prefix are stored like ordinary preferences.
        if (args[1] != "string") throw CommandError("a key binding is a string (a key name)");
        if (std::string why = game::PlayerSettings::binding_error(k.substr(4), args[2]); !why.empty())
            throw CommandError(why);
    }
    // The value is set for this run either way; a reply says when it did not reach the disk.
    auto saved = [&](bool ok, Json reply) {
        // A failed save does not throw, because the value is already in effect. The reply keeps
        // its key and value and gains `ok` false with the reason.
        if (!ok) {
            reply["ok"] = false;
            reply["error"] = "the preference '" + k +
                             "' is set for this run but could not be saved (it is written again later)";
        }
        return reply;
    };
    if (args[1] == "int") {
        int v = whole_number(args[2], "a 32-bit integer");
        return saved(prefs.set_int(k, v), Json{{"key", k}, {"int", v}});
    }
    if (args[1] == "float") {
        double v = number(args[2], "a number");
        // Tested on the double, before the cast: 1e39 is a valid double but above the largest
        // float, about 3.4e38.
        if (std::abs(v) > std::numeric_limits<float>::max())
            throw CommandError("'" + args[2] + "' is out of float range");
        // Stored in a statement of its own because the order in which function arguments are
        // evaluated is not fixed; inside the call below, get_float could run before set_float.
        bool ok = prefs.set_float(k, static_cast<float>(v));
        return saved(ok, Json{{"key", k}, {"float", prefs.get_float(k)}});
    }
    if (args[1] == "string")
        return saved(prefs.set_string(k, args[2]), Json{{"key", k}, {"string", args[2]}});
    // Reached by an unknown type word on a new key. For a key already stored, the type comparison
    // above has refused it.
    throw CommandError("type must be int, float or string");
}

Json play(Console&, const std::vector<std::string>& args, const std::string&) {
    need(args, 1, "play N");
    int n = whole_number(args[0], "a level number");
    if (n < 1 || n > content::kLevelCount)
        throw CommandError("there is no level " + args[0] + " (1 to " + std::to_string(content::kLevelCount) +
                           ")");
    // The level is chosen before the load is requested, so the choice is in place when the
    // gameplay scene starts.
    content::select_level(n);
    eng::world().load_scene(content::Gameplay);
    // Reports the scene that is active right after the load call, not the one asked for.
    return Json{{"level", n}, {"scene", eng::world().active_scene()->build_index()}};
}

} // namespace

// Connects the handlers above to their command words; they have internal linkage, so this is the
// way to reach them from outside. It also adds the game's snapshot fields.
void register_game_verbs() {
    Console::add_verb("click", "click PATH — tap a button (an error when it cannot be tapped now)", click);
    Console::add_verb("press", "press PATH — hold a control down (until release)", press);
    Console::add_verb("release", "release PATH — let go of a held control", release);
    Console::add_verb("type", "type PATH TEXT — type into a text input and confirm", type);
    Console::add_verb("slide", "slide PATH VALUE — set a slider as a drag would", slide);
    Console::add_verb("key", "key NAME down|up — hold or release a virtual key", key);
    Console::add_verb("axis", "axis NAME VALUE — set an input axis (held until changed)", axis);
    Console::add_verb("setpref", "setpref KEY int|float|string VALUE — write the preference store", setpref);
    Console::add_verb(
        "play", "play N — choose level N as the level selection does and load the gameplay scene", play);
    add_game_state();
}

} // namespace app
