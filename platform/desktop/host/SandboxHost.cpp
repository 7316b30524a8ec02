/*
 * Answers the game's host calls from the settings and a few stored values, and records them in the
 * call log. Purchases, videos and logins depend on the answer mode: they are settled at once, put
 * to the player on a sheet, or left without a result. Results go through the outbox, so the game
 * gets them on a tick and not inside its own call. Purchases also wait for the first
 * queryPurchases, and a confirmed one stays in the ledger until a handler has granted it.
 */
#include "platform/desktop/host/SandboxHost.h"

#include "Classes/bridge/Natives.h"
#include "platform/desktop/host/ConfirmSheet.h"
#include "platform/desktop/host/PurchaseLedger.h"

#include "engine/core/Log.h"
#include "engine/core/MainQueue.h"
#include "engine/core/Random.h"
#include "engine/io/Store.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <fmt/format.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <charconv>
#include <cstdlib>

namespace desktop::host {

namespace {

using bridge::ConfigKey;
using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

constexpr auto kSheetTimerKey = "sandboxHost.sheet";
constexpr float kEveryTick = 0;
constexpr int kDeviceIdDigits = 16;
// The index of the last digit in kHex, not the number of digits.
constexpr int kHexDigitMax = 15;

eng::KeyValueStore& kv() {
    return eng::KeyValueStore::getInstance();
}

int configKey(ConfigKey key) {
    return static_cast<int>(key);
}

void writeText(Writer& w, const std::string& text) {
    w.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

void writePerson(Writer& w, const Person& p) {
    w.StartObject();
    w.Key("id");
    writeText(w, p.id);
    w.Key("name");
    writeText(w, p.name);
    w.Key("picture");
    writeText(w, p.picture);
    w.EndObject();
}

// `fill` must write exactly one complete value. The text is copied out before the buffer goes
// away.
template <class Fill>
std::string json(Fill fill) {
    rapidjson::StringBuffer out;
    Writer w(out);
    fill(w);
    return {out.GetString(), out.GetSize()};
}

// The game version goes into "-" and "," separated records, so it may hold neither.
bool isUsableGameVersion(const std::string& v) {
    return !v.empty() && v.find_first_of("-,") == std::string::npos;
}

} // namespace

SandboxHost::SandboxHost(Options options)
    : settings_(std::move(options.settings)), apiBaseUrl_(std::move(options.apiBaseUrl)), headless_(options.headless),
      offline_(options.offline) {
    // A mode named in the settings wins; otherwise a run without a window answers Ok and one with
    // a window asks.
    answer_ = settings_.answer.value_or(headless_ ? AnswerMode::Ok : AnswerMode::Ask);
    // No sheet can be seen without a window, so asking would wait for ever.
    if (headless_ && answer_ == AnswerMode::Ask)
        answer_ = AnswerMode::Ok;
    // Checked every tick, since two things happen without a call to ask(): a sheet is answered
    // while more questions wait, or a sheet disappears together with its scene.
    eng::Director::getInstance().getScheduler().schedule([this](float) { showNextSheet(); }, this, kEveryTick, false,
                                                         kSheetTimerKey);
}

// The timer and the open sheet's callback both hold `this`, so both must go before the host does.
// Removing the sheet does not answer it, so its question ends without a result.
SandboxHost::~SandboxHost() {
    eng::Director::getInstance().getScheduler().unschedule(kSheetTimerKey, this);
    if (auto* sheet = sheet_.get())
        sheet->removeFromParent();
}

// --- purchases

void SandboxHost::pay(int payId) {
    calls_.add("pay", {payId});
    // Ok and Fail settle directly, with `cancelled` false, so Fail reports kPayFailed. Only a
    // refusal on a sheet becomes kPayCancelled.
    switch (answer_) {
    case AnswerMode::Ask: ask({AskKind::Purchase, payId, {}}); break;
    case AnswerMode::Ok: settlePurchase(payId, true, false); break;
    case AnswerMode::Fail: settlePurchase(payId, false, false); break;
    case AnswerMode::Never: break;
    }
}

// A confirmed purchase enters the ledger before anything is sent, so quitting before the grant
// does not lose it. A refused one keeps number 0, which later steps read as "not in the ledger".
// `cancelled` matters only when `confirmed` is false.
void SandboxHost::settlePurchase(int payId, bool confirmed, bool cancelled) {
    HeldPurchase p{payId, kPaySucceeded, 0};
    if (confirmed)
        p.number = ledger::add(payId);
    else
        p.status = cancelled ? kPayCancelled : kPayFailed;
    // Until the game has asked for its purchases once, results wait in held_; after that they go
    // straight out.
    if (queried_)
        sendPurchase(p);
    else
        held_.push_back(p);
}

void SandboxHost::sendPurchase(const HeldPurchase& p) {
    // Marked before it is queued, so a query that comes while this purchase is still on its way
    // does not send it a second time.
    if (p.number)
        sent_->insert(p.number);
    // The result takes its turn in the outbox and is then posted to the main queue. The closures
    // take copies of the purchase and of the `sent_` pointer, not `this`, so they use no member of
    // the host.
    outbox_.push([p, sent = sent_] {
        eng::mainQueue::post([p, sent] {
            bool granted = bridge::deliverPurchase(p.payId, p.status);
            if (!p.number)
                return;
            // Removed in the tick of the grant, so both land in one commit. A purchase that found no handler
            // stays undelivered and goes out again at the next query.
            if (granted)
                ledger::remove(p.number);
            // Cleared whether or not it was granted. Without this, a purchase that found no
            // handler would be skipped by every later query of this run.
            sent->erase(p.number);
        });
    });
}

void SandboxHost::queryPurchases() {
    calls_.add("queryPurchases");
    queried_ = true;
    // A confirmed purchase in held_ is in the ledger too, so without this set it would be sent by
    // both loops. With entry 1 left from an earlier run and entry 2 held, the first loop sends 1
    // and the second sends 2.
    std::set<int> heldNumbers;
    for (const auto& h : held_)
        if (h.number)
            heldNumbers.insert(h.number);
    // First what earlier runs (or an earlier query that found no handler) left undelivered, then this run's.
    for (const auto& e : ledger::undelivered())
        if (!sent_->count(e.number) && !heldNumbers.count(e.number))
            sendPurchase({e.payId, kPaySucceeded, e.number});
    // Held results include failed and cancelled purchases, which the ledger does not know.
    for (const auto& h : held_)
        sendPurchase(h);
    held_.clear();
}

std::string SandboxHost::price(int payId) const {
    auto it = settings_.prices.find(payId);
    return it == settings_.prices.end() ? std::string() : it->second;
}

std::string SandboxHost::getPaymentData(int payId) {
    calls_.add("getPaymentData", {payId});
    // An unknown product gives an empty object, not an object with an empty price.
    if (!settings_.prices.count(payId))
        return bridge::kEmptyObject;
    return json([&](Writer& w) {
        w.StartObject();
        w.Key("price");
        writeText(w, price(payId));
        w.EndObject();
    });
}

std::string SandboxHost::getPaymentDatas() {
    calls_.add("getPaymentDatas");
    return json([&](Writer& w) {
        w.StartObject();
        for (const auto& [payId, text] : settings_.prices) {
            // JSON keys are texts, so a price for product 7 appears as {"7":{"price":"$0.99"}}.
            w.Key(std::to_string(payId).c_str());
            w.StartObject();
            w.Key("price");
            writeText(w, text);
            w.EndObject();
        }
        w.EndObject();
    });
}

// --- ads

void SandboxHost::showRewardAd(const std::string& placement, int adId) {
    calls_.add("showRewardAd", {placement, adId});
    // The ad's id travels in the Ask and comes back with the result; the placement is used only in
    // the sheet's text.
    switch (answer_) {
    case AnswerMode::Ask: ask({AskKind::Video, adId, placement}); break;
    case AnswerMode::Ok: settle({AskKind::Video, adId, placement}, true); break;
    case AnswerMode::Fail: settle({AskKind::Video, adId, placement}, false); break;
    case AnswerMode::Never: break;
    }
}

bool SandboxHost::hasRewardAd(const std::string& placement) {
    calls_.add("hasRewardAd", {placement});
    return !offline_;
}

// Does not look at the answer mode: both results are queued even when that mode is Never or Fail.
void SandboxHost::showFullAd(const std::string& placement) {
    calls_.add("showFullAd", {placement});
    // An interstitial opens and closes at once, one tick apart.
    outbox_.push([placement] { bridge::natives::aws(kInterstitialCode, placement); });
    outbox_.push([placement] { bridge::natives::awd(kInterstitialCode, placement); });
}

void SandboxHost::showBanner(int position) {
    calls_.add("showBanner", {position});
}

void SandboxHost::closeBanner() {
    calls_.add("closeBanner");
}

bool SandboxHost::showNativeBanner(const std::string& tag, int x, int y, int width, int height,
                                   const std::string& config) {
    calls_.add("showNativeBanner", {tag, x, y, width, height, config});
    // Reports success although the call is only recorded and no banner is drawn.
    return true;
}

void SandboxHost::closeNativeBanner(const std::string& tag) {
    calls_.add("closeNativeBanner", {tag});
}

bool SandboxHost::hasTrumbelBannerAd() {
    calls_.add("hasTrumbelBannerAd");
    return false;
}

void SandboxHost::showTrumbelBannerAd(int x, int y, int width, int height, const std::string& config) {
    calls_.add("showTrumbelBannerAd", {x, y, width, height, config});
}

void SandboxHost::closeTrumbelBannerAd() {
    calls_.add("closeTrumbelBannerAd");
}

// --- analytics

void SandboxHost::trackEvent(const std::string& name, const std::string& params) {
    calls_.add("trackEvent", {name, params});
}

void SandboxHost::setUserProperty(const std::string& key, const std::string& value) {
    calls_.add("setUserProperty", {key, value});
}

void SandboxHost::logFinishTutorial(const std::string& tutorial) {
    calls_.add("logFinishTutorial", {tutorial});
}

void SandboxHost::logFinishLevel(const std::string& level) {
    calls_.add("logFinishLevel", {level});
}

// --- configuration

std::string SandboxHost::getRemoteConfigString(const std::string& key) {
    calls_.add("getRemoteConfigString", {key});
    auto it = settings_.remote.find(key);
    return it == settings_.remote.end() ? std::string() : it->second;
}

bool SandboxHost::getRemoteConfigBoolean(const std::string& key) {
    calls_.add("getRemoteConfigBoolean", {key});
    auto it = settings_.remote.find(key);
    if (it == settings_.remote.end())
        return false;
    // "true" and texts that start with a nonzero number count as true, such as "1" or "-2". "0",
    // "yes" and "TRUE" are false, because atoi reads the last two as 0.
    return it->second == "true" || std::atoi(it->second.c_str()) != 0;
}

int SandboxHost::getRemoteConfigInt(const std::string& key) {
    calls_.add("getRemoteConfigInt", {key});
    auto it = settings_.remote.find(key);
    // atoi reads leading digits and ignores the rest: "12px" gives 12, and "abc" gives 0, the same
    // as a missing key.
    return it == settings_.remote.end() ? 0 : std::atoi(it->second.c_str());
}

double SandboxHost::getRemoteConfigDouble(const std::string& key) {
    calls_.add("getRemoteConfigDouble", {key});
    auto it = settings_.remote.find(key);
    // strtod likewise stops at the first character that does not fit, and gives 0 when no number
    // can be read.
    return it == settings_.remote.end() ? 0.0 : std::strtod(it->second.c_str(), nullptr);
}

// Looks the key up in the settings first; four keys then get special treatment when the value is
// empty or not usable. For other keys a missing entry is returned as an empty text.
std::string SandboxHost::getConfig(int key) {
    calls_.add("getConfig", {key});
    std::string value;
    if (auto it = settings_.config.find(key); it != settings_.config.end())
        value = it->second;
    if (key == configKey(ConfigKey::ApiBaseUrl)) {
        // Offline, no address reaches the game, so no request can leave it.
        if (offline_)
            return {};
        // An address in the settings takes precedence over the one the host was created with.
        return value.empty() ? apiBaseUrl_ : value;
    }
    if (key == configKey(ConfigKey::AppId) && value.empty())
        return kAppId;
    // "2.0.0" passes, while "2.0-beta" is replaced with a warning. A version that is not set is
    // replaced silently.
    if (key == configKey(ConfigKey::GameVersion) && !isUsableGameVersion(value)) {
        if (!value.empty())
            eng::log::warn("sandbox host: game version \"{}\" holds \"-\" or \",\"; {} is used", value, kGameVersion);
        return kGameVersion;
    }
    if (key == configKey(ConfigKey::DeviceId) && value.empty())
        return deviceId();
    return value;
}

// Made up at the first request and stored, so later requests and later runs with the same store
// get the same id: "sandbox" followed by 16 hex digits, 23 characters in all.
std::string SandboxHost::deviceId() {
    std::string id = kv().getStringForKey(kDeviceIdKey);
    if (!id.empty())
        return id;
    static constexpr char kHex[] = "0123456789abcdef";
    id = "sandbox";
    for (int n = 0; n < kDeviceIdDigits; ++n)
        id += kHex[eng::random::randomInt(0, kHexDigitMax)];
    kv().setStringForKey(kDeviceIdKey, id);
    return id;
}

// Both fields are written even when no settings file names them; the initial values give
// {"dicepack":0,"notificationsound":true}.
std::string SandboxHost::getExtraData() {
    calls_.add("getExtraData");
    return json([&](Writer& w) {
        w.StartObject();
        w.Key("dicepack");
        w.Int(settings_.dicePack);
        w.Key("notificationsound");
        w.Bool(settings_.notificationSound);
        w.EndObject();
    });
}

std::string SandboxHost::secretWord(bridge::SecretWord which) {
    // Not recorded: the log is shown to anyone on the console.
    return which == bridge::SecretWord::ScoreToken ? settings_.scoreSecret : settings_.dataSecret;
}

// --- account

bool SandboxHost::isLogin() {
    calls_.add("isLogin");
    // The login state lives in the key-value store, not in this object, so it carries over to the
    // next run. With nothing stored the player counts as logged out.
    return kv().getBoolForKey(kLoginKey, false);
}

void SandboxHost::login() {
    calls_.add("login");
    switch (answer_) {
    case AnswerMode::Ask: ask({AskKind::Login, kLoginKind, {}}); break;
    case AnswerMode::Ok: settle({AskKind::Login, kLoginKind, {}}, true); break;
    case AnswerMode::Fail: settle({AskKind::Login, kLoginKind, {}}, false); break;
    case AnswerMode::Never: break;
    }
}

void SandboxHost::logout() {
    calls_.add("logout");
    // Takes effect at once and queues no result, unlike login().
    kv().setBoolForKey(kLoginKey, false);
}

std::string SandboxHost::me() {
    calls_.add("me");
    bool in = kv().getBoolForKey(kLoginKey, false);
    // Logged out, the object still has all three keys, with empty texts.
    return json([&](Writer& w) { writePerson(w, in ? settings_.account : Person{}); });
}

std::string SandboxHost::friends() {
    calls_.add("friends");
    bool in = kv().getBoolForKey(kLoginKey, false);
    return json([&](Writer& w) {
        w.StartArray();
        // Logged out, the result is an empty array, whatever friends the settings name.
        if (in)
            for (const auto& f : settings_.friends)
                writePerson(w, f);
        w.EndArray();
    });
}

void SandboxHost::share() {
    calls_.add("share");
}

// --- device

bool SandboxHost::isNetworkConnected() {
    calls_.add("isNetworkConnected");
    // Follows the offline setting alone; no real connection is tested.
    return !offline_;
}

bool SandboxHost::hasNotch() {
    calls_.add("hasNotch");
    return settings_.notch;
}

void SandboxHost::pushLocalMessage(const std::string& key, const std::string& title, const std::string& body,
                                   int delaySeconds, int repeatSeconds, bool flag, const std::string& sound,
                                   const std::string& extra) {
    // Only recorded: no message is scheduled, whatever the delay or repeat.
    calls_.add("pushLocalMessage", {key, title, body, delaySeconds, repeatSeconds, flag, sound, extra});
}

void SandboxHost::cancelLocalMessage(const std::string& key) {
    calls_.add("cancelLocalMessage", {key});
}

void SandboxHost::getApp(const std::string& target) {
    calls_.add("getApp", {target});
}

void SandboxHost::rate() {
    calls_.add("rate");
}

// --- asking

void SandboxHost::ask(Ask a) {
    // Questions are answered in the order they came. With no sheet up, this one appears within the
    // same call; otherwise it waits until the sheets before it are gone.
    asks_.push_back(std::move(a));
    showNextSheet();
}

void SandboxHost::showNextSheet() {
    // One sheet at a time. A question stays at the front of asks_ until it is answered, which is
    // why a sheet lost with its scene comes back with the same question.
    if (asks_.empty() || sheet_.get())
        return;
    // A sheet that went with its scene is shown again on the next one.
    auto* scene = eng::Director::getInstance().getRunningScene();
    // The question is kept, and the timer tries again on the next tick.
    if (!scene)
        return;
    const Ask& a = asks_.front();
    std::string title, body;
    switch (a.kind) {
    case AskKind::Purchase: {
        // With a price of "$0.99" for product 7 the last line reads "Product 7 at $0.99"; without
        // a price it ends after the number.
        std::string shown = price(a.id);
        title = "Test purchase";
        body =
            fmt::format("This is a test. Nothing is charged.\nProduct {}{}", a.id, shown.empty() ? "" : " at " + shown);
        break;
    }
    case AskKind::Video:
        title = "Test video";
        body = fmt::format("This is a test. No video is shown.\nPlacement \"{}\"", a.placement);
        break;
    case AskKind::Login:
        title = "Test login";
        body = fmt::format("This is a test. Nothing is sent.\nLog in as {}", settings_.account.name);
        break;
    }
    auto* sheet = ConfirmSheet::create(title, body, [this](bool confirmed) {
        // Copied before the pop, because settle() still needs it. The front is the question this
        // sheet showed: new ones are added at the back, and no other sheet opens while this one is
        // up.
        Ask answered = asks_.front();
        asks_.pop_front();
        settle(answered, confirmed);
    });
    scene->addChild(sheet, ConfirmSheet::kZOrder);
    sheet_ = sheet;
}

// Turns an answer into its result, for the sheet's callback and for videos and logins that are
// answered at once. Purchases come here only from a sheet; pay() settles the others itself.
void SandboxHost::settle(const Ask& a, bool confirmed) {
    switch (a.kind) {
    case AskKind::Purchase: settlePurchase(a.id, confirmed, answer_ == AnswerMode::Ask); break;
    case AskKind::Video: {
        // Copied out of `a`, which is a reference and may be gone before the outbox gets to this
        // result.
        int adId = a.id;
        outbox_.push([confirmed, adId] { bridge::natives::rr(confirmed, adId); });
        break;
    }
    case AskKind::Login:
        // The game asks "isLogin" as soon as the result arrives, so the state changes first.
        if (confirmed)
            kv().setBoolForKey(kLoginKey, true);
        // A refused login is reported too, but leaves the stored state as it was.
        outbox_.push([confirmed] { bridge::natives::sns(kLoginKind, confirmed, 0); });
        break;
    }
}

} // namespace desktop::host
