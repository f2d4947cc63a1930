/*
 * Draws one level's tile from the values it is given and passes presses back. Show stores the
 * number, state and callback and sets each mark on or off, so a tile can be reused for another
 * level without marks left from the last. The button is wired once, in Awake, to a listener that
 * reads the stored callback and number at the press, so Show can replace both without touching the
 * button.
 */
#include "home/LevelTile.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "ui/SimpleTMPButton.h"

namespace {

void ShowObject(const Engine::Ref<Engine::GameObject>& object, bool on) {
    if (Engine::GameObject* o = object.Get(); o && o->activeSelf() != on) o->SetActive(on);
}

void SetLabel(const Engine::Ref<Engine::Text>& label, const std::string& text, Engine::Color color) {
    if (Engine::Text* t = label.Get()) {
        t->text = text;
        t->color = color;
    }
}

}  // namespace

void LevelTile::Awake() {
    // The button is part of the tile: it never outlives `this`.
    if (Button* b = btnTile.Get())
        b->AddListener([this] {
            // Before the first Show the callback is empty, and calling an empty std::function
            // throws.
            if (mPressed) mPressed(mNumber);
        });
}

void LevelTile::Show(int number, State state, std::optional<Config::LevelResult> best,
                     std::function<void(int)> pressed) {
    mNumber = number;
    mState = state;
    mPressed = std::move(pressed);
    gameObject()->name("Level" + std::to_string(number));
    const Engine::Color ink = inkColor;
    if (Engine::UIImage* card = imgCard.Get())
        card->color = state == State::Passed ? passedColor : state == State::Next ? nextColor : lockedColor;
    const Engine::Color dimmed{1.0f, 1.0f, 1.0f, 0.63f};
    SetLabel(txtNumber, std::to_string(number),
             state == State::Passed ? ink : state == State::Next ? Engine::Color::White() : dimmed);
    ShowObject(imgTick, state == State::Passed);
    ShowObject(imgLock, state == State::Locked);
    ShowObject(objPlay, state == State::Next);
    ShowObject(objResult, state == State::Passed);
    // In the other looks both labels keep their old text.
    if (state == State::Passed) {
        SetLabel(txtTime, best ? FormatTime(best->timeMs) : "--", ink);
        SetLabel(txtCoins, best ? std::to_string(best->coins) : "--", ink);
    }
}

std::string LevelTile::FormatTime(int milliseconds) {
    if (milliseconds < 0) return "--";
    const int seconds = milliseconds / 1000;
    const int rest = seconds % 60;
    // 65000 ms gives 65 s, so "1:05"; 59999 ms gives "0:59". Minutes are not carried into hours:
    // one hour reads "60:00".
    return std::to_string(seconds / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

STICKDUO_COMPONENT(LevelTile) {
    type.Field(FIELD(btnTile))
        .Field(FIELD(imgCard))
        .Field(FIELD(txtNumber))
        .Field(FIELD(txtTime))
        .Field(FIELD(txtCoins))
        .Field(FIELD(imgTick))
        .Field(FIELD(imgLock))
        .Field(FIELD(objPlay))
        .Field(FIELD(objResult))
        .Field(FIELD(passedColor))
        .Field(FIELD(nextColor))
        .Field(FIELD(lockedColor))
        .Field(FIELD(inkColor));
}
