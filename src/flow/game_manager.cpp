#include "flow/game_manager.h"

#include "persistence/data_manager.h"
#include "platform/time.h"

namespace exitlane {

namespace {
constexpr int kTargetFrameRate = 60;
}

void GameManager::Awake() {
    Singleton<GameManager>::Awake();
    scene().time().SetTargetFrameRate(kTargetFrameRate);
    GetDatas();
}

void GameManager::GetDatas() {
    if (!DataManager::IsDataInit())
        DataManager::InitSaveData();
}

}  // namespace exitlane
