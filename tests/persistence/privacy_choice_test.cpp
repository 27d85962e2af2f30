// The player's answer to the agreement card, in preference keys of its own.

#include "persistence/privacy_choice.h"

#include <gtest/gtest.h>

#include <vector>

#include "persistence/consts.h"
#include "persistence/data_manager.h"
#include "platform/prefs.h"
#include "platform/service_slot.h"

namespace exitlane {
namespace {

// Gives each test an empty store and listens to OnChanged, collecting the announced answers in
// order.
class PrivacyChoiceTest : public ::testing::Test {
protected:
    PrivacyChoiceTest() {
        DataManager::Reset();
        _token =
            PrivacyChoice::OnChanged.Subscribe([this](bool agreed) { raised.push_back(agreed); });
    }
    ~PrivacyChoiceTest() override {
        // OnChanged belongs to the class and outlives the fixture. The handler holds this, so
        // leaving it subscribed would let a later Record call write into a destroyed object.
        PrivacyChoice::OnChanged.Unsubscribe(_token);
        DataManager::Reset();
    }

    std::vector<bool> raised;

private:
    // Members are built before the constructor body and destroyed after the destructor body, so
    // both Reset calls run with this store in place.
    el::ScopedInstall<el::PreferenceStore> _prefs{el::PreferenceStore::OpenInMemory()};
    int _token = 0;
};

TEST_F(PrivacyChoiceTest, AnUnder13IsDeclinedWhateverTheAnswerAndOnlyAnAgreementOf13AndOverCounts) {
    using Age = PrivacyChoice::AgeBand;
    struct Case {
        Age age;
        bool agreed;
        bool inForce;
    } cases[] = {
        {Age::Under13, true, false},
        {Age::Under13, false, false},
        {Age::Over13, false, false},
        {Age::Over13, true, true},
    };
    for (const Case& c : cases) {
        // A fresh store for each case, so that Decided can only be true because of the Record call
        // that follows.
        el::InstallPrefs(el::PreferenceStore::OpenInMemory());
        PrivacyChoice::Record(c.age, c.agreed);
        EXPECT_TRUE(PrivacyChoice::Decided());
        EXPECT_EQ(PrivacyChoice::Agreed(), c.inForce)
            << "age band " << static_cast<int>(c.age) << ", agreed " << c.agreed;
        // The age band is stored as given, even when the agreement is not accepted.
        EXPECT_EQ(el::Prefs().GetInt("privacy_age_band", -1), static_cast<int>(c.age));
    }
}

TEST_F(PrivacyChoiceTest, APlayerWithNoStoredAnswerOrAnAnswerToAnOlderTextIsAskedAgain) {
    EXPECT_FALSE(PrivacyChoice::Decided()) << "a player from before the card";
    EXPECT_FALSE(PrivacyChoice::Agreed());
    PrivacyChoice::Record(PrivacyChoice::AgeBand::Over13, true);
    ASSERT_TRUE(PrivacyChoice::Agreed());
    // An answer counts only for the text version it was given to; one version lower makes it both
    // undecided and not agreed.
    el::Prefs().SetInt("privacy_text_version", PrivacyChoice::kTextVersion - 1);
    EXPECT_FALSE(PrivacyChoice::Decided());
    EXPECT_FALSE(PrivacyChoice::Agreed()) << "an agreement to another text is no agreement";
}

// Five answers give three announcements. The first is announced although it is a refusal, the two
// repeats are silent, and the last raises false because an under-13's agreement counts as
// declined.
TEST_F(PrivacyChoiceTest, TheFirstAnswerAndEachChangeAreAnnouncedARepeatIsNot) {
    PrivacyChoice::Record(PrivacyChoice::AgeBand::Over13, false);
    PrivacyChoice::Record(PrivacyChoice::AgeBand::Over13, false);
    PrivacyChoice::Record(PrivacyChoice::AgeBand::Over13, true);
    PrivacyChoice::Record(PrivacyChoice::AgeBand::Over13, true);
    PrivacyChoice::Record(PrivacyChoice::AgeBand::Under13, true);
    EXPECT_EQ(raised, (std::vector<bool>{false, true, false}));
}

TEST_F(PrivacyChoiceTest, TheAnswerStaysOutOfTheSaveDocument) {
    DataManager::InitSaveData();
    PrivacyChoice::Record(PrivacyChoice::AgeBand::Over13, true);
    // Saved after the answer is recorded, so an answer kept in the session would show up in the
    // document.
    DataManager::SaveData();
    std::string document = el::Prefs().GetString(Consts::SAVE_KEY_NAME);
    ASSERT_FALSE(document.empty());
    EXPECT_EQ(document.find("privacy"), std::string::npos) << document;
}

}  // namespace
}  // namespace exitlane
