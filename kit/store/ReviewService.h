#pragma once
// The store's in-app review flow as the game asks for it: a client requests the review
// information, then launches the flow with it. Both complete later; the game polls them from a
// routine on the main thread.
#include <memory>
#include <optional>
#include <string>

namespace rr {
class World;
}

namespace rr::store {

enum class ReviewErrorCode { NoError, NetworkUnavailable, InvalidRequest, Internal };
// The code's name as the log shows it ("NetworkUnavailable").
const char* reviewErrorName(ReviewErrorCode code);

struct ReviewInfo {
    std::string storePage;
};

// An operation that finishes later with a result or an error code. Main thread.
template <class Result>
class ReviewOperation {
public:
    bool isDone() const { return done_; }
    ReviewErrorCode error() const { return error_; }
    const std::optional<Result>& result() const { return result_; }

    void finish(std::optional<Result> result, ReviewErrorCode error) {
        result_ = std::move(result);
        error_ = error;
        done_ = true;
    }

private:
    bool done_ = false;
    ReviewErrorCode error_ = ReviewErrorCode::NoError;
    std::optional<Result> result_;
};

struct ReviewFlowDone {};

class ReviewClient {
public:
    virtual ~ReviewClient() = default;
    virtual std::shared_ptr<ReviewOperation<ReviewInfo>> requestReviewFlow() = 0;
    virtual std::shared_ptr<ReviewOperation<ReviewFlowDone>> launchReviewFlow(const ReviewInfo& info) = 0;
};

class ReviewService {
public:
    virtual ~ReviewService() = default;
    virtual std::unique_ptr<ReviewClient> createClient() = 0;
};

// The world's review service; null when none was installed.
std::shared_ptr<ReviewService> reviewService(World& world);
void installReviewService(World& world, std::shared_ptr<ReviewService> service);

} // namespace rr::store
