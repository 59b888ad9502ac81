#pragma once
// An advertising network that loads what the test says and records every call.

#include <set>
#include <string>
#include <vector>

#include "engine/services/advert_service.hpp"

namespace game {

class FakeAdverts final : public engine::AdvertService {
public:
    void initialise(const std::string& appKey, int advertTypes) override {
        initialisedWith.push_back({appKey, advertTypes});
    }
    bool isLoaded(int advertType) override { return loaded.contains(advertType); }
    bool show(int advertType) override {
        shown.push_back(advertType);
        loaded.erase(advertType);
        return true;
    }

    struct Initialise {
        std::string appKey;
        int types;
    };
    std::vector<Initialise> initialisedWith;
    std::set<int> loaded;
    std::vector<int> shown;
};

}  // namespace game
