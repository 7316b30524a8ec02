/*
 * Binds the paths and methods the game calls to their handlers in one constant table. At start-up
 * Server.cpp walks it through the span from routes() and registers each row with the HTTP server,
 * so a new request needs a handler declared in Handlers.h and a row here.
 */
#include "platform/server/Routes.h"

#include "platform/server/Handlers.h"

namespace qbserver {

namespace {
using namespace handlers;

// Each path has one row only: installing a row also claims its path under the other method for a
// 405 reply.
constexpr Route kRoutes[] = {
    {Method::Get, "/index/getTime", serverTime},
    {Method::Get, "/campaign/getCampaignFunctionInfo", functionInfo},
    {Method::Post, "/campaign/getCampaignInfo", campaignInfo},
    {Method::Post, "/redcode/authRedCode", redeemCode},
    {Method::Get, "/json/", country},
    {Method::Post, "/Roundrobin/pullRoundRobinData", leaguePull},
    {Method::Post, "/Roundrobin/pushRoundRobinData", leaguePush},
    {Method::Post, "/Roundrobin/nextRoundRobin", leagueNext},
    {Method::Post, "/api/Dot/LevelCountUseLevelInfo", levelStats},
    {Method::Post, "/rank/setUserInfo", setUserInfo},
    {Method::Post, "/rank/upNickName", setNickname},
    {Method::Post, "/rank/getNickName", getNickname},
    {Method::Post, "/cloud/setUserData", setUserData},
    {Method::Post, "/cloud/getUserData", getUserData},
    {Method::Post, "/rank/setRaktype", postScore},
    {Method::Post, "/rank/getUserRakInfo", boardPage},
    {Method::Post, "/rank/getRecordCount", boardCount},
    {Method::Post, "/rank/delRankInfo", deleteScore},
    {Method::Post, "/rank/getFriendRank", friendsBoard},
    {Method::Post, "/rank/setFbRank", postLevelScore},
    {Method::Post, "/rank/getFbRank", levelScores},
};
} // namespace

std::span<const Route> routes() {
    return kRoutes;
}

} // namespace qbserver
