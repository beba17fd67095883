#pragma once
// What one load asks for: targeting keywords and extras that the networks read.
#include <map>
#include <string>
#include <vector>

namespace rr::ads {

struct AdRequest {
    std::vector<std::string> keywords;
    std::map<std::string, std::string> extras;
};

class AdRequestBuilder {
public:
    AdRequestBuilder& addKeyword(std::string keyword);
    AdRequestBuilder& addExtra(std::string key, std::string value);
    AdRequest build() const { return request_; }

private:
    AdRequest request_;
};

} // namespace rr::ads
