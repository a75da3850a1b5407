#pragma once

#include "engine/core/TypeInfo.h"

#include <string>
#include <vector>

namespace engine::ui {
class Image;
class InputField;
} // namespace engine::ui

namespace frontend {

// The profile editor: the player's name, a country (each country button's child 0 is its mark) and a
// character picture. Opening it starts the menu's guide hints; accepting stores the profile and
// ends them. The race labels show the stored name and country.
class userprofile final : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> country;
    engine::Ref<engine::GameObject> nextbtn, backbtn, Acceptbnt;
    engine::Ref<engine::ui::Image> currentimage;
    std::vector<std::string> Characterimage; // picture names
    engine::Ref<engine::ui::InputField> InputField;
    int i = 0;

    void OnEnable() override;

    void SelectCountry(int index);
    void Next();
    void back();
    void ChangeText();
    void OnEnd();
    void Accept();
    void wait();

    static const engine::TypeInfo<userprofile> type;

private:
    void ShowMark(int index);
    void ShowPicture();
};

} // namespace frontend
