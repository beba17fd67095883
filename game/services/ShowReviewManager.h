#pragma once
// Asks the store's review service for its rating card after a level clear. The first one to
// reach its first frame is recorded and survives scene changes; later copies stay, unrecorded.
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/common/LevelServices.h"
#include "kit/store/ReviewService.h"

namespace rr {

template <class T>
class TypeInfo;

class ShowReviewManager : public Behaviour, public ReviewCard {
public:
    static void describe(TypeInfo<ShowReviewManager>& t);

    struct Shared {
        Ref<ShowReviewManager> _instance;
    };
    static ShowReviewManager* instance(World& world);

    std::unique_ptr<store::ReviewClient> _myReviewManager;
    std::optional<store::ReviewInfo> _myPlayReviewInfo;

    void start() override;
    void showReviewCard() override;

private:
    Routine requestFlowOperationRoutine();
    Routine launchFlowOperationRoutine();
};

} // namespace rr
