/*
 * Describes every request once as a constexpr Endpoint: its name, folder, method, query keys and
 * signed keys, each in order. The shared lists deviceKeys, signInDeviceKeys, noticeQuery and
 * noticeSigned are copied into each endpoint built from them, so a change to a shared list reaches
 * every such endpoint. A list that outgrows KeyList::capacity (24) throws inside a constant
 * expression and so fails to compile. The closing `all` array holds the address of each entry for
 * the tests.
 */
#pragma once

#include "net/Endpoint.h"

#include <array>

// Every request the client makes, once: folder, method, query keys in order, signed keys in
// order. Keys a screen does not pass are filled in by SignedRequest: the device fingerprint's
// keys and "apn_token" (DeviceQuery), and "version".
namespace endpoints {

// The device fingerprint most requests carry, in order.
inline constexpr KeyList deviceKeys{"udid", "idfa",       "device_type", "yueyu",       "phonecard", "carriername",
                                    "vpn",  "routername", "routermac",   "networktype", "osversion"};
// The sign-in requests' fingerprint, with the push token and the hardware address.
inline constexpr KeyList signInDeviceKeys{"udid",        "idfa",        "apn_token", "device_type", "yueyu",
                                          "phonecard",   "carriername", "vpn",       "routername",  "routermac",
                                          "networktype", "mac",         "osversion"};

// The notice's keys, shared by the version check, the menu and the payment options.
inline constexpr KeyList noticeQuery{"version", deviceKeys, "u_id"};
// The sign follows this order, not the query's: "u_id" comes first here but last in noticeQuery's
// 13 keys.
inline constexpr KeyList noticeSigned{"u_id",      "udid",        "idfa",      "yueyu",
                                      "phonecard", "networktype", "osversion", "version"};

// Launch: the day's cipher (signed with a fixed salt), the configuration, notices, updates.
inline constexpr Endpoint CIPHER{"CIPHER", Folder::system, Method::get, {"date"}, {"date"}, "PxVnHarp"};
// This fingerprint is spelled out because it leaves out "carriername", "vpn", "routername" and
// "routermac", so deviceKeys cannot stand in for it.
inline constexpr Endpoint CONF{
    "CONF",
    Folder::sdk,
    Method::get,
    {"date", "udid", "idfa", "device_type", "yueyu", "phonecard", "networktype", "osversion", "version"},
    {"date", "udid", "yueyu", "phonecard", "networktype", "osversion"}};
// NOTICE, UPDATE, PAY_OPTION and MENU all share noticeQuery and noticeSigned; editing either list
// changes all four.
inline constexpr Endpoint NOTICE{"NOTICE", Folder::sdk, Method::get, noticeQuery, noticeSigned};
// The same keys as NOTICE; only the address name differs.
inline constexpr Endpoint UPDATE{"UPDATE", Folder::sdk, Method::get, noticeQuery, noticeSigned};
// The report of an answer the client could not read.
inline constexpr Endpoint DEBUG{"DEBUG", Folder::sdk, Method::postJson, {}, {"debug"}};

// Signing in.
inline constexpr Endpoint LOGIN{"LOGIN",
                                Folder::sdk,
                                Method::get,
                                {"account", "password", signInDeviceKeys},
                                {"account", "password", "udid", "idfa", "apn_token", "networktype"}};
// 2 + 13 + 5 = 20 query keys, four below capacity. The sign covers the same six keys as LOGIN's,
// so "code", "nickname", the tokens and "img" go unsigned.
inline constexpr Endpoint REGISTER{
    "REGISTER",
    Folder::sdk,
    Method::get,
    {"account", "password", signInDeviceKeys, "code", "nickname", "wx_token", "qq_token", "img"},
    {"account", "password", "udid", "idfa", "apn_token", "networktype"}};
// 2 + 13 + 2 = 17 query keys; the sign covers both tokens and three fingerprint keys.
inline constexpr Endpoint THIRDCERT{"THIRDCERT",
                                    Folder::sdk,
                                    Method::get,
                                    {"wx_token", "qq_token", signInDeviceKeys, "nickname", "img"},
                                    {"wx_token", "qq_token", "udid", "idfa", "apn_token"}};
// No device fingerprint; the query and the sign carry the same two keys.
inline constexpr Endpoint SMSCODE{"SMSCODE", Folder::sdk, Method::get, {"account", "type"}, {"account", "type"}};
// Query and sign are identical, in the same order.
inline constexpr Endpoint PASSBACK{
    "PASSBACK", Folder::sdk, Method::get, {"account", "password", "code"}, {"account", "password", "code"}};

// The catalogue and its draws.
inline constexpr Endpoint PRODUCT_INDEX{
    "PRODUCT_INDEX", Folder::sdk, Method::get, {deviceKeys}, {"udid", "device_type", "idfa", "routermac"}};
// 1 + 11 + 2 = 14 query keys. The signed "idfa" and "routermac" come from the fingerprint, filled
// in by SignedRequest rather than by the screen.
inline constexpr Endpoint PRODUCT_ALL{"PRODUCT_ALL",
                                      Folder::sdk,
                                      Method::get,
                                      {"pt_id", deviceKeys, "u_id", "PIN"},
                                      {"pt_id", "PIN", "idfa", "routermac"}};
// Here the fingerprint leads the query, while the sign starts with the screen's keys.
inline constexpr Endpoint PRODUCT_NEWANNOUNCE{
    "PRODUCT_NEWANNOUNCE", Folder::sdk, Method::get, {deviceKeys, "u_id", "PIN"}, {"u_id", "PIN", "idfa", "routermac"}};
// A record's `detail` address.
inline constexpr Endpoint PRODUCT_DETAIL{
    "PRODUCT_DETAIL", Folder::sdk, Method::serverAddress, {}, {"pn_id", "p_id", "pro_no"}};
// The sign reverses the query's order (PIN before pn_id); swapping them would change the
// signature.
inline constexpr Endpoint PRODUCT_PARTICIPANTS{
    "PRODUCT_PARTICIPANTS", Folder::sdk, Method::get, {"pn_id", "PIN"}, {"PIN", "pn_id"}};
// The same two keys, in the same order, for query and sign.
inline constexpr Endpoint PRODUCT_HISTORY{
    "PRODUCT_HISTORY", Folder::sdk, Method::get, {"PIN", "p_id"}, {"PIN", "p_id"}};
// One key, both queried and signed.
inline constexpr Endpoint PRODUCT_RESULT{"PRODUCT_RESULT", Folder::sdk, Method::get, {"pn_id"}, {"pn_id"}};

// Paying and topping up.
inline constexpr Endpoint PAY_OPTION{"PAY_OPTION", Folder::sdk, Method::get, noticeQuery, noticeSigned};
// A JSON body: no query keys, and the four signed values are taken from the body.
inline constexpr Endpoint PAY_ZHIFUBAO{
    "PAY_ZHIFUBAO", Folder::sdk, Method::postJson, {}, {"u_id", "total_pay", "balance_pay", "zfb_pay"}};
// Differs from PAY_ZHIFUBAO only in its last signed key.
inline constexpr Endpoint PAY_AIBEI{
    "PAY_AIBEI", Folder::sdk, Method::postJson, {}, {"u_id", "total_pay", "balance_pay", "ab_pay"}};
// Query and sign match key for key.
inline constexpr Endpoint PAY_TOPUP{
    "PAY_TOPUP", Folder::sdk, Method::get, {"u_id", "money", "type"}, {"u_id", "money", "type"}};
// Query and sign match key for key.
inline constexpr Endpoint PAY_LIST{"PAY_LIST", Folder::sdk, Method::get, {"u_id", "PIN"}, {"u_id", "PIN"}};

// The user's records.
inline constexpr Endpoint USER_JACKPOT{"USER_JACKPOT", Folder::sdk, Method::get, {"u_id", "pn_id"}, {"pn_id", "u_id"}};
// Three keys, in the same order in query and sign.
inline constexpr Endpoint USER_PARTICIPANTS{
    "USER_PARTICIPANTS", Folder::sdk, Method::get, {"PIN", "u_id", "type"}, {"PIN", "u_id", "type"}};
// A single key, both queried and signed.
inline constexpr Endpoint USER_FREEZE{"USER_FREEZE", Folder::sdk, Method::get, {"u_id"}, {"u_id"}};
// As with PRODUCT_PARTICIPANTS, the sign puts "PIN" before "u_id", the reverse of the query.
inline constexpr Endpoint USER_SEND{"USER_SEND", Folder::sdk, Method::get, {"u_id", "PIN"}, {"PIN", "u_id"}};
// All six address fields are both sent and signed, in the same order.
inline constexpr Endpoint USER_WULIU{"USER_WULIU",
                                     Folder::sdk,
                                     Method::get,
                                     {"u_id", "name", "mobile", "phone", "region", "address"},
                                     {"u_id", "name", "mobile", "phone", "region", "address"}};
// Query and sign match key for key.
inline constexpr Endpoint USER_JACKPOTRECORD{
    "USER_JACKPOTRECORD", Folder::sdk, Method::get, {"PIN", "u_id"}, {"PIN", "u_id"}};
// The sign's order (PIN, p_id, u_id) differs from the query's (PIN, u_id, p_id).
inline constexpr Endpoint USER_BASKSINGLE{
    "USER_BASKSINGLE", Folder::sdk, Method::get, {"PIN", "u_id", "p_id"}, {"PIN", "p_id", "u_id"}};
// Multipart: these values travel in the query beside the pictures, and "text" is sent but not
// signed.
inline constexpr Endpoint USER_BASKSINGLE_ADD{"USER_BASKSINGLE_ADD",
                                              Folder::sdk,
                                              Method::postMultipart,
                                              {"pn_id", "p_id", "u_id", "text"},
                                              {"pn_id", "p_id", "u_id"}};

// The user centre.
inline constexpr Endpoint USER{
    "USER", Folder::sdk, Method::get, {"u_id", "token", "udid", "idfa"}, {"u_id", "token", "udid", "idfa"}};
// Another user of the shared notice keys.
inline constexpr Endpoint MENU{"MENU", Folder::sdk, Method::get, noticeQuery, noticeSigned};
// One endpoint, two forms: the avatar upload and the nickname change.
inline constexpr Endpoint USER_BASIC_AVATAR{"USER_BASIC", Folder::sdk, Method::postMultipart, {"u_id"}, {"u_id"}};
// Shares the name "USER_BASIC" with USER_BASIC_AVATAR, so a walk of `all` meets that name twice;
// only the method and keys tell the two apart.
inline constexpr Endpoint USER_BASIC_NICKNAME{
    "USER_BASIC", Folder::sdk, Method::get, {"u_id", "nickname"}, {"u_id", "nickname"}};
// Multipart like USER_BASKSINGLE_ADD: "text" rides in the query unsigned and only "u_id" is
// signed.
inline constexpr Endpoint MESSAGE{"MESSAGE", Folder::sdk, Method::postMultipart, {"u_id", "text"}, {"u_id"}};

// The whole table, for the tests that walk it.
inline constexpr std::array all{&CIPHER,
                                &CONF,
                                &NOTICE,
                                &UPDATE,
                                &DEBUG,
                                &LOGIN,
                                &REGISTER,
                                &THIRDCERT,
                                &SMSCODE,
                                &PASSBACK,
                                &PRODUCT_INDEX,
                                &PRODUCT_ALL,
                                &PRODUCT_NEWANNOUNCE,
                                &PRODUCT_DETAIL,
                                &PRODUCT_PARTICIPANTS,
                                &PRODUCT_HISTORY,
                                &PRODUCT_RESULT,
                                &PAY_OPTION,
                                &PAY_ZHIFUBAO,
                                &PAY_AIBEI,
                                &PAY_TOPUP,
                                &PAY_LIST,
                                &USER_JACKPOT,
                                &USER_PARTICIPANTS,
                                &USER_FREEZE,
                                &USER_SEND,
                                &USER_WULIU,
                                &USER_JACKPOTRECORD,
                                &USER_BASKSINGLE,
                                &USER_BASKSINGLE_ADD,
                                &USER,
                                &MENU,
                                &USER_BASIC_AVATAR,
                                &USER_BASIC_NICKNAME,
                                &MESSAGE};

}  // namespace endpoints
