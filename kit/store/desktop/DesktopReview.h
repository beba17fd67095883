#pragma once
// The desktop's review flow: the request needs the network (it fails with NetworkUnavailable
// offline); the launch shows an in-game rating card over everything: five stars, a button
// that opens the store page with the platform's opener (http and https only) and one that
// closes it, as Escape does. The flow completes when the card closes.
//
// Its objects: "ReviewCard" with "ReviewStar1" ... "ReviewStar5", "ReviewRate", "ReviewNotNow".
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "kit/store/ReviewService.h"

namespace rr {
class World;
namespace ui {
class Image;
}
} // namespace rr

namespace rr::store {

class DesktopReviewService : public ReviewService {
public:
    // Installs the service as the world's review service.
    static std::shared_ptr<DesktopReviewService> install(World& world, std::string storePage);
    DesktopReviewService(World& world, std::string storePage) : world_(world), storePage_(std::move(storePage)) {}
    std::unique_ptr<ReviewClient> createClient() override;

private:
    World& world_;
    std::string storePage_;
};

// The card on the screen; closes itself and finishes its flow.
class ReviewCardPanel : public Behaviour {
public:
    void open(std::shared_ptr<ReviewOperation<ReviewFlowDone>> flow, std::string storePage);
    void rate(int stars);
    void openStorePage();
    void close();
    int stars() const { return stars_; }

    void update() override;
    void onDestroy() override;

private:
    std::shared_ptr<ReviewOperation<ReviewFlowDone>> flow_;
    std::string storePage_;
    Ref<ui::Image> starImages_[5];
    int stars_ = 0;
};

} // namespace rr::store
