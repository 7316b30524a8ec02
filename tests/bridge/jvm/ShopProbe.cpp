// The game's side of the JVM purchase test: the real payment service over a product table in a scratch database,
// loaded beside the JNI library and sharing its bridge, its main queue and its host. A purchase starts here, goes out
// to the Java class through the JNI host, comes back through the native from the host's own thread, and is granted
// by the payment service on the main thread, on disk when that tick ends.

#include "../../game/ProductTable.h"

#include "Classes/bridge/ZormSDK.h"
#include "Classes/data/GameData.h"
#include "Classes/data/ItemType.h"
#include "Classes/shop/PaymentLogic.h"
#include "engine/core/Clock.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Store.h"
#include "engine/scene/Director.h"

#include <jni.h>

#include <string>

namespace {

// Monday 2024-03-04 10:00:00 UTC: any fixed day will do.
constexpr int64_t kStartTime = 1709546400;

eng::Database& db() {
    return eng::Database::getInstance();
}

bool openStore(const std::string& dir) {
    if (!db().open(dir + eng::Database::kFileName))
        return false;
    eng::KeyValueStore::getInstance().load();
    GameData::getInstance().load();
    return true;
}

std::string utf8(JNIEnv* env, jstring text) {
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string out = chars ? chars : "";
    env->ReleaseStringUTFChars(text, chars);
    return out;
}

std::string dir_;

} // namespace

extern "C" {

// Opens a new player's data in `dir` and starts the payment service on one product: `payId` grants `coins` coins.
JNIEXPORT jboolean JNICALL Java_com_quillenbry_bridgetest_ShopProbe_start(JNIEnv* env, jclass, jstring dir, jint payId,
                                                                          jint coins) {
    eng::clock::startAt(kStartTime);
    dir_ = utf8(env, dir);
    eng::files::setWritablePath(dir_);
    if (!openStore(dir_))
        return JNI_FALSE;
    qbgame::loadProducts({{"0.99", 0, payId, "payment_" + std::to_string(payId), {{ItemType_Gold, coins}}, ""}});
    ZormSDK::isInit_ = true;
    auto& payments = PaymentLogic::getInstance();
    payments.load();
    payments.registerPaymentEvent();
    return JNI_TRUE;
}

JNIEXPORT void JNICALL Java_com_quillenbry_bridgetest_ShopProbe_pay(JNIEnv*, jclass, jint payId) {
    PaymentLogic::getInstance().pay(payId);
}

// One tick of the main loop: what was posted runs, and the tick's writes are committed.
JNIEXPORT void JNICALL Java_com_quillenbry_bridgetest_ShopProbe_tick(JNIEnv*, jclass) {
    eng::Director::getInstance().tick();
}

JNIEXPORT jint JNICALL Java_com_quillenbry_bridgetest_ShopProbe_gold(JNIEnv*, jclass) {
    return GameData::getInstance().getGold();
}

// Closes the database and loads the player again, as the next run of the game would; answers the coins it holds.
JNIEXPORT jint JNICALL Java_com_quillenbry_bridgetest_ShopProbe_goldAfterRestart(JNIEnv*, jclass) {
    db().commitTick();
    if (!db().waitForWrites())
        return -1;
    db().close();
    if (!openStore(dir_))
        return -1;
    return GameData::getInstance().getGold();
}

} // extern "C"
