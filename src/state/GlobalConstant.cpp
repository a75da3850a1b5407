/*
 * Gives access by name to the process-wide statics through one table of typed pointers.
 * ResetToInitial, Dump and Set all walk the table that Fields builds and let std::visit pick the
 * code for each slot's type. The pointers lead to the live statics, so a change made through the
 * table is seen at once by code that uses the fields directly, and the reverse. A field left out
 * of the table would be neither reset, dumped nor settable.
 */
#include "state/GlobalConstant.h"

#include <type_traits>

// The name string and the pointer come from one token, so a reported name cannot drift from the
// field's identifier.
#define STATIC_FIELD(name)                                                                                   \
    { #name, &GlobalConstant::name }

namespace state {

const std::vector<GlobalConstant::Entry>& GlobalConstant::Fields() {
    // Built on the first call and then shared; it holds addresses, not values, so it does not go
    // stale.
    static const std::vector<Entry> fields{
        STATIC_FIELD(modeno),
        STATIC_FIELD(CurrentMode),
        STATIC_FIELD(ModeName),
        STATIC_FIELD(levelmode),
        STATIC_FIELD(OpenModeSelection),
        STATIC_FIELD(Carcounter),
        STATIC_FIELD(SelectVehicle),
        STATIC_FIELD(currentselectvehicle),
        STATIC_FIELD(GameplayScreen),
        STATIC_FIELD(SkipLevelbtn),
        STATIC_FIELD(nextbtn),
        STATIC_FIELD(levelscomplete),
        STATIC_FIELD(watchvideo),
        STATIC_FIELD(videoLoaded),
        STATIC_FIELD(revivecount),
        STATIC_FIELD(doublerewaredad),
        STATIC_FIELD(freevehiclead),
        STATIC_FIELD(AdCountDone),
        STATIC_FIELD(AdCountStart),
        STATIC_FIELD(IsStore),
        STATIC_FIELD(m_RaceStart),
        STATIC_FIELD(RaceWining),
        STATIC_FIELD(isGameSuccess),
        STATIC_FIELD(levelchance),
        STATIC_FIELD(parkingchance),
        STATIC_FIELD(totalsavepoint),
        STATIC_FIELD(Stoptimer),
        STATIC_FIELD(Videoplay),
        STATIC_FIELD(Skipbnt),
        STATIC_FIELD(TPC),
        STATIC_FIELD(BigStunt),
        STATIC_FIELD(ballonno),
        STATIC_FIELD(finsihsound),
        STATIC_FIELD(SuperheroCharters),
        STATIC_FIELD(Endingpointcount),
        STATIC_FIELD(ResetCharacter),
        STATIC_FIELD(workingcheck),
        STATIC_FIELD(NewStartingPointNo),
        STATIC_FIELD(CutSceneCounter),
        STATIC_FIELD(Cutsceneskip),
        STATIC_FIELD(Cutsceneskipbtn),
        STATIC_FIELD(stuntcam),
        STATIC_FIELD(reversestuntcam),
        STATIC_FIELD(wistlecam),
        STATIC_FIELD(stuntcamno),
        STATIC_FIELD(CamerSetting),
        STATIC_FIELD(rampcam),
        STATIC_FIELD(WinCam),
        STATIC_FIELD(CarStunt),
        STATIC_FIELD(Textbool),
        STATIC_FIELD(drift),
        STATIC_FIELD(AirBrake),
        STATIC_FIELD(BoosterPressing),
        STATIC_FIELD(UnlockvehicleNO),
        STATIC_FIELD(unlockvehiclesprite),
        STATIC_FIELD(vehicleadpanle),
        STATIC_FIELD(PrivousSelectedCar),
        STATIC_FIELD(TestDrive),
        STATIC_FIELD(TestDriveCar),
        STATIC_FIELD(currentcountry),
        STATIC_FIELD(currentcharacter),
        STATIC_FIELD(currentname),
    };
    return fields;
}

#undef STATIC_FIELD

void GlobalConstant::ResetToInitial() {
    // Each slot gets its type's empty value: 0, false, an empty string or an unset reference.
    for (const Entry& e : Fields())
        std::visit([](auto* p) { *p = std::remove_reference_t<decltype(*p)>{}; }, e.slot);
    // This is the only field whose declared initial value is not the empty one, so it is set after
    // the loop, which has just made it 0. Another non-zero initialiser in the header would need
    // its own line here.
    parkingchance = 3;
}

engine::Value GlobalConstant::Dump() {
    engine::Value out = engine::Value::object();
    for (const Entry& e : Fields()) {
        std::visit(
            [&](auto* p) {
                using T = std::remove_reference_t<decltype(*p)>;
                if constexpr (std::is_same_v<T, engine::Ref<engine::GameObject>>) {
                    engine::GameObject* o = p->getOrNull();
                    out[e.name] = o ? engine::Value(engine::PathOf(*o)) : engine::Value(nullptr);
                } else {
                    out[e.name] = *p;
                }
            },
            e.slot);
    }
    return out;
}

void GlobalConstant::Set(std::string_view field, const engine::Value& value) {
    for (const Entry& e : Fields()) {
        if (field != e.name) continue;
        std::visit(
            [&](auto* p) {
                using T = std::remove_reference_t<decltype(*p)>;
                if constexpr (std::is_same_v<T, engine::Ref<engine::GameObject>>) {
                    throw engine::BadValue(std::string(e.name) + ": a scene object cannot be set by value");
                } else {
                    // Decode finishes before the assignment, so a value it rejects leaves the
                    // field as it was. The error is thrown again only to put the field's name in
                    // front.
                    try {
                        *p = engine::Decode<T>(value);
                    } catch (const engine::BadValue& bad) {
                        throw engine::BadValue(std::string(e.name) + ": " + bad.what());
                    }
                }
            },
            e.slot);
        // Names are unique in the table, so the first match ends the search; running off the end
        // of the loop means the name is unknown.
        return;
    }
    throw engine::BadValue("GlobalConstant has no field '" + std::string(field) + "'");
}

} // namespace state
