/*
 * Fills the builder's request through calls that can be chained.
 */
#include "kit/ads/AdRequest.h"

namespace rr::ads {

AdRequestBuilder& AdRequestBuilder::addKeyword(std::string keyword) {
    request_.keywords.push_back(std::move(keyword));
    return *this;
}

AdRequestBuilder& AdRequestBuilder::addExtra(std::string key, std::string value) {
    // A repeated key replaces its earlier value; repeated keywords are all kept.
    request_.extras[std::move(key)] = std::move(value);
    return *this;
}

} // namespace rr::ads
