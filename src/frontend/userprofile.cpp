/*
 * Edits the player's profile through shared values in GlobalConstant, which the operations change
 * as the player types and picks. The name is stored with each edit, while the country waits for
 * Accept(). OnEnable() starts with the first country marked and turns the guide flag on, and
 * Accept() turns it off and closes the editor.
 */
#include "frontend/userprofile.h"

#include "frontend/MenuAds.h"
#include "engine/ui/InterfaceSounds.h"

#include "engine/core/Errors.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"

namespace frontend {

using G = state::GlobalConstant;
using engine::ui::InterfaceSounds;
namespace keys = state::keys;

const engine::TypeInfo<userprofile> userprofile::type{
    "userprofile",
    engine::Fields{{"country", &userprofile::country},
                   {"nextbtn", &userprofile::nextbtn},
                   {"backbtn", &userprofile::backbtn},
                   {"Acceptbnt", &userprofile::Acceptbnt},
                   {"currentimage", &userprofile::currentimage},
                   {"Characterimage", &userprofile::Characterimage},
                   {"InputField", &userprofile::InputField},
                   {"i", &userprofile::i}},
    engine::Operations{{"SelectCountry", &userprofile::SelectCountry},
                       {"Next", &userprofile::Next},
                       {"back", &userprofile::back},
                       {"ChangeText", &userprofile::ChangeText},
                       {"OnEnd", &userprofile::OnEnd},
                       {"Accept", &userprofile::Accept},
                       {"wait", &userprofile::wait}}};

namespace {
constexpr const char* kDefaultName = "Player";
}

void userprofile::OnEnable() {
    i = 0;
    G::currentname = InputField->text();
    G::currentcountry = 0;
    // VehicleSelection::Adswait() reads this flag to decide whether to move its guide hint on.
    G::OpenModeSelection = true;
    ShowMark(0);
    Acceptbnt->SetActive(true);
    Invoke(&userprofile::wait, 0.3f);
}

void userprofile::wait() { frontend::menu_ads::ShowMREC(); }

void userprofile::ShowMark(int index) {
    engine::At(country, index, "userprofile.country")->transform().GetChild(0).gameObject().SetActive(true);
}

void userprofile::ShowPicture() {
    currentimage->sprite = engine::At(Characterimage, i, "userprofile.Characterimage");
}

void userprofile::SelectCountry(int index) {
    // All marks are cleared, so the country picked before need not be known.
    for (const auto& button : country)
        button->transform().GetChild(0).gameObject().SetActive(false);
    G::currentcountry = index;
    ShowMark(index);
    Acceptbnt->SetActive(true);
    InterfaceSounds::Click();
}

// Each step shows the button that leads back the way it came: otherwise, with the back button
// hidden at the first picture, reaching the last one would leave neither button to press.
void userprofile::Next() {
    // The cast keeps the sum signed: with no pictures last is -1 and the step is skipped, where an
    // unsigned size would wrap round. With three pictures, 0 to 1 leaves both buttons showing and
    // 1 to 2 hides nextbtn.
    const int last = static_cast<int>(Characterimage.size()) - 1;
    if (i < last) {
        ++i;
        // The shared number moves only together with i, so a press at either end changes neither.
        ++G::currentcharacter;
        ShowPicture();
        backbtn->SetActive(true);
        nextbtn->SetActive(i < last);
    }
    InterfaceSounds::Click();
}

void userprofile::back() {
    if (i > 0) {
        --i;
        --G::currentcharacter;
        ShowPicture();
        nextbtn->SetActive(true);
        backbtn->SetActive(i > 0);
    }
    InterfaceSounds::Click();
}

void userprofile::ChangeText() {
    G::currentname = InputField->text();
    state::Set(keys::CurrentName, G::currentname);
}

void userprofile::OnEnd() {
    // Clearing the field while typing is allowed and stores an empty name; the default goes in
    // only here, when editing ends. The text is read back afterwards so that the default is stored
    // too.
    if (InputField->text().empty()) InputField->SetText(kDefaultName);
    G::currentname = InputField->text();
    state::Set(keys::CurrentName, G::currentname);
}

void userprofile::Accept() {
    InterfaceSounds::Accept();
    G::OpenModeSelection = false;
    state::Set(keys::UserProfiles, 1);
    state::Set(keys::CurrentCountry, G::currentcountry);
    // Stored again because the player may accept without having touched the name field.
    state::Set(keys::CurrentName, G::currentname);
    frontend::menu_ads::HideMREC();
    gameObject().SetActive(false);
}

} // namespace frontend
