#pragma once
// A level's scores among the player's social friends, fetched through the game API request builder and sorted best
// first; and the social friends list itself, read from the JSON text the host gives.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// One social friend.
struct FBRole {
    std::string name;
    std::string id;
    std::string picture;

    // "id", "name", and "picture" as the address itself or as {"data":{"url":...}}; missing members stay empty.
    explicit FBRole(const std::string& jsonText);
};

// The friends by id, in ascending id order.
class FBRoleList {
public:
    // An array of friend objects (a later one with the same id wins); an object is accepted with no friends.
    explicit FBRoleList(const std::string& jsonText);
    // False for a text that is no JSON array or object.
    bool isValid() const { return valid_; }
    const FBRole* getFBRole(const std::string& id) const;
    // Every id in ascending order, each followed by ",".
    std::string jointUids() const;
    std::size_t size() const { return roles_.size(); }

private:
    bool praseFriendsJson(const std::string& jsonText);

    std::map<std::string, std::unique_ptr<FBRole>> roles_;
    bool valid_ = false;
};

class RankList {
public:
    struct Rank {
        std::string uid;
        int32_t score = 0;
    };

    // The owner's lifetime: a reply that arrives after the owner is gone does nothing.
    explicit RankList(std::weak_ptr<void> owner) : owner_(std::move(owner)) {}

    void setCallbacks(std::function<void()> onSuccess, std::function<void()> onFailure) {
        onSuccess_ = std::move(onSuccess);
        onFailure_ = std::move(onFailure);
    }
    void start(int levelId, const std::string& uids);
    // An array of {"uid", "score"} (scores of 0 skipped) is appended; an object without "erron" adds nothing; false
    // for anything else.
    bool praseJson(const std::string& text);
    int32_t getScore(const std::string& uid) const;
    // The 1-based place of the first entry with that uid, else the number of entries.
    int getRankId(const std::string& uid) const;
    const std::vector<Rank>& ranks() const { return ranks_; }

private:
    std::vector<Rank> ranks_;
    std::weak_ptr<void> owner_;
    std::function<void()> onSuccess_, onFailure_;
};
