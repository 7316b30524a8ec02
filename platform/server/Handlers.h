#pragma once
// The answers to the game's requests, one function each, grouped by file: Seasons, Campaigns, Cloud, Boards,
// League. Routes.cpp binds them to paths and methods.

#include "platform/server/Store.h"

namespace qbserver::handlers {

// Seasons.cpp
Reply serverTime(const Context&, const Form&);
Reply functionInfo(const Context&, const Form&);

// Campaigns.cpp
Reply campaignInfo(const Context&, const Form&);
Reply redeemCode(const Context&, const Form&);
Reply country(const Context&, const Form&);

// Cloud.cpp: the player's registration, name and saved game
Reply setUserInfo(const Context&, const Form&);
Reply setNickname(const Context&, const Form&);
Reply getNickname(const Context&, const Form&);
Reply setUserData(const Context&, const Form&);
Reply getUserData(const Context&, const Form&);
Reply levelStats(const Context&, const Form&);

// Boards.cpp
Reply postScore(const Context&, const Form&);
Reply boardPage(const Context&, const Form&);
Reply boardCount(const Context&, const Form&);
Reply deleteScore(const Context&, const Form&);
Reply friendsBoard(const Context&, const Form&);
Reply postLevelScore(const Context&, const Form&);
Reply levelScores(const Context&, const Form&);

// League.cpp
Reply leaguePull(const Context&, const Form&);
Reply leaguePush(const Context&, const Form&);
Reply leagueNext(const Context&, const Form&);

} // namespace qbserver::handlers
