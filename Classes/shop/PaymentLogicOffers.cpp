// Campaign offers: the list the game API server publishes, their pictures, and which of them can be bought.

#include "Classes/shop/PaymentLogic.h"

#include "Classes/data/TimeSystem.h"
#include "Classes/data/Tools.h"
#include "Classes/data/seam/Services.h"
#include "engine/core/Log.h"
#include "engine/core/MainQueue.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Store.h"
#include "engine/render/Texture2D.h"

#include <rapidjson/document.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

// The store key of the bought marks; saveBoughtOffers and loadBoughtOffers share it, and marks
// already stored would go unread under a changed key.
constexpr auto kBoughtKey = "PAYINFOSAVE";
constexpr int kOfferRequestKind = 4;
constexpr int kHttpOk = 200;
// Goods the offers may list but that grant nothing.
constexpr int kSkippedGoods[] = {ItemType_None7, ItemType_None10};

// The value must be an object. HasMember is asked first because rapidjson's operator[] asserts
// that the member exists.
bool isText(const rapidjson::Value& v, const char* member) {
    return v.HasMember(member) && v[member].IsString();
}
// Takes an optional leading "-" and then digits only: "12" and "-3" pass, while "", "-", "+3" and
// "1.5" do not. It guards std::atoi, which would turn "abc" into 0 and "1.5" into 1 without a sign
// of trouble.
bool isDecimal(const std::string& text) {
    if (text.empty())
        return false;
    std::size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size())
        return false;
    for (; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

} // namespace

void PaymentLogic::loadPaymentData() {
    auto& request = seam::network().loadPaymentData;
    if (!request)
        return;
    // Another status or an empty body leaves the offers already held as they are.
    request(kOfferRequestKind, [this](int status, const std::string& body) {
        if (status == kHttpOk && !body.empty())
            prasePayInfo(body);
    });
}

std::string PaymentLogic::offerKey(const std::string& title, int cgid) {
    // The key names a file in the writable folder and is an entry of "PAYINFOSAVE", whose entries are cut at "-"
    // and ",": a title must not reach out of the folder or split its own entry.
    std::string key = title;
    for (char& c : key)
        if (c == '/' || c == '-' || c == ',' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '_';
    // The id keeps offers with equal titles apart: "Spring/Sale" with id 1000 gives
    // "Spring_Sale1000", and pictureFile then ends in "Spring_Sale1000_1000.png".
    return key + std::to_string(cgid);
}

std::string PaymentLogic::pictureFile(const PayInfo& offer) {
    return eng::files::getWritablePath() + offer.key + "_" + std::to_string(offer.cgid) + ".png";
}

// An entry that lacks a member or has an unreadable id is passed over and the rest of the reply
// still counts; an unreadable good is left out of its offer in the same way. Ids and counts are
// expected as JSON strings, not numbers.
void PaymentLogic::prasePayInfo(const std::string& body) {
    rapidjson::Document doc;
    doc.Parse(body.c_str(), body.size());
    if (!doc.IsObject() || !doc.HasMember("data") || !doc["data"].IsArray())
        return;
    for (const auto& entry : doc["data"].GetArray()) {
        if (!entry.IsObject() || !isText(entry, "cgid") || !isText(entry, "imgurl") || !isText(entry, "atitle") ||
            !isText(entry, "saedate") || !entry.HasMember("goods") || !entry["goods"].IsArray())
            continue;
        PayInfo offer;
        std::string cgid = entry["cgid"].GetString();
        if (!isDecimal(cgid))
            continue;
        offer.cgid = std::atoi(cgid.c_str());
        offer.key = offerKey(entry["atitle"].GetString(), offer.cgid);
        offer.imgurl = entry["imgurl"].GetString();
        for (const auto& good : entry["goods"].GetArray()) {
            if (!good.IsObject() || !isText(good, "goods_id") || !isText(good, "goods_num"))
                continue;
            std::string id = good["goods_id"].GetString(), num = good["goods_num"].GetString();
            if (!isDecimal(id) || !isDecimal(num))
                continue;
            int kind = std::atoi(id.c_str());
            if (std::find(std::begin(kSkippedGoods), std::end(kSkippedGoods), kind) != std::end(kSkippedGoods))
                continue;
            offer.goods.emplace_back(static_cast<ItemType>(kind), std::atoi(num.c_str()), false);
        }
        std::tie(offer.startDay, offer.endDay) = praseDate(entry["saedate"].GetString());
        // emplace does not overwrite: an id that is already held, from this reply or an earlier
        // one, keeps its first offer.
        offers_.emplace(offer.cgid, std::move(offer));
    }
    // Called after the loop, so that a result waiting in pendingCampaigns_ can find any offer of
    // this reply.
    runPendingCampaigns();
    // The task walks the offers held when it runs, not those of this reply alone, so a picture
    // that failed to arrive earlier is asked for again.
    eng::mainQueue::post([] {
        for (const auto& [cgid, offer] : PaymentLogic::getInstance().getPayInfos()) {
            if (std::filesystem::exists(pictureFile(offer)))
                continue;
            auto& download = seam::network().downloadImage;
            if (!download)
                continue;
            // The callback owns a copy of the offer, so it does not depend on the map entry still
            // being there when the bytes arrive.
            download(offer.imgurl,
                     [kept = offer](int status, const std::string& bytes) { keepPicture(kept, status, bytes); });
        }
    });
}

bool PaymentLogic::keepPicture(const PayInfo& offer, int status, const std::string& body) {
    if (status != kHttpOk || body.empty())
        return false;
    // Written beside the target and kept only when it decodes: an error page must not count as the picture.
    const std::string target = pictureFile(offer), part = target + ".part";
    {
        // The inner block closes the stream before the texture loader opens the same file.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(body.data(), static_cast<std::streamsize>(body.size()));
        if (!out)
            return false;
    }
    bool decodes = false;
    if (auto* texture = eng::Texture2D::createWithFile(part))
        decodes = !texture->pixels().empty();
    std::error_code error;
    if (!decodes) {
        std::filesystem::remove(part, error);
        eng::log::warn("payment: the picture of offer {} does not decode; not kept", offer.cgid);
        return false;
    }
    // Only a decoded picture gets the final name, which is why the other methods need no more than
    // an existence test. The error code overload reports a failed rename as false instead of
    // throwing.
    std::filesystem::rename(part, target, error);
    return !error;
}

// Both ends count: with startDay 100 and endDay 102, the days 100, 101 and 102 pass. An endDay of
// 0, as praseDate gives for text without a dash, closes an offer whose startDay is above 0.
bool PaymentLogic::checkIsBetweenDate(const PayInfo& offer) const {
    const int day = TimeSystem::getInstance()->getDays();
    return offer.startDay <= day && day <= offer.endDay;
}

bool PaymentLogic::checkActivityBetweenDate() const {
    for (const auto& [cgid, offer] : offers_)
        if (checkIsBetweenDate(offer))
            return true;
    return false;
}

// An offer is held back until its picture is on disk, even within its dates. A missing bought mark
// and a stored false both mean not bought.
bool PaymentLogic::checkIsCanBeBuy(const PayInfo& offer) const {
    auto it = bought_.find(offer.key);
    return checkIsBetweenDate(offer) && std::filesystem::exists(pictureFile(offer)) &&
           (it == bought_.end() || !it->second);
}

// True when the offer meant for this kind of player can be bought: kCampaignPayer for payers,
// kCampaignNewPayer for the others. An empty isPayUser slot counts as not a payer, and offers with
// other ids are ignored.
bool PaymentLogic::checkHasNoBuyPay() const {
    auto& isPayUser = seam::userTagManager().isPayUser;
    const bool payer = isPayUser && isPayUser();
    for (const auto& [cgid, offer] : offers_) {
        if (!checkIsCanBeBuy(offer))
            continue;
        if ((cgid == kCampaignPayer && payer) || (cgid == kCampaignNewPayer && !payer))
            return true;
    }
    return false;
}

// Days left, today included, for the open offer with the lowest campaign id, since the map is
// ordered by id. With endDay 102 the answer is 3 on day 100 and 1 on day 102; 0 means that no
// offer is open.
int PaymentLogic::getTimeFrame() const {
    for (const auto& [cgid, offer] : offers_)
        if (checkIsBetweenDate(offer))
            return offer.endDay - TimeSystem::getInstance()->getDays() + 1;
    return 0;
}

void PaymentLogic::buyCompleteFunc(const std::string& key) {
    bought_[key] = true;
    saveBoughtOffers();
}

// Drops the time of day after the first space and expects year/month/day; fewer than three parts
// give 0. The year is passed counted from 1900 and the month from 0, so "2024/3/5 10:00" becomes
// getDays(124, 2, 5).
int PaymentLogic::stringToDateDays(const std::string& text) {
    auto parts = ::Tools::split(text.substr(0, text.find(' ')), "/");
    if (parts.size() < 3)
        return 0;
    constexpr int kYearsFrom = 1900;
    return TimeSystem::getDays(std::atoi(parts[0].c_str()) - kYearsFrom, std::atoi(parts[1].c_str()) - 1,
                               std::atoi(parts[2].c_str()));
}

// Cuts at the first "-", so the dates themselves have to be written with slashes, as in
// "2024/3/1-2024/3/5".
std::pair<int, int> PaymentLogic::praseDate(const std::string& text) {
    auto dash = text.find('-');
    if (dash == std::string::npos)
        return {stringToDateDays(text), 0};
    return {stringToDateDays(text.substr(0, dash)), stringToDateDays(text.substr(dash + 1))};
}

// Each mark is written as key, "-", 1 or 0, and ",", for example "Spring_Sale1000-1,".
// loadBoughtOffers cuts at the same two characters, so the two must change together.
void PaymentLogic::saveBoughtOffers() {
    std::string text;
    for (const auto& [key, isBought] : bought_)
        text += key + "-" + (isBought ? "1" : "0") + ",";
    eng::KeyValueStore::getInstance().setStringForKey(kBoughtKey, text);
}

// Replaces the marks in memory with the stored ones. Pieces without both a key and a value are
// skipped, and "true" is read as bought as well as "1".
void PaymentLogic::loadBoughtOffers() {
    bought_.clear();
    for (const auto& entry : ::Tools::split(eng::KeyValueStore::getInstance().getStringForKey(kBoughtKey), ",")) {
        auto parts = ::Tools::split(entry, "-");
        if (parts.size() >= 2)
            bought_.emplace(parts[0], parts[1] == "1" || parts[1] == "true");
    }
}
