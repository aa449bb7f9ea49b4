#pragma once

#include "sandbox/Endpoint.h"

namespace sandbox {

// One function per endpoint, each in the file of its name; `registerShopEndpoints` adds them all.

// Start-up, notices and reports.
Endpoint confEndpoint();
Endpoint noticeEndpoint();
Endpoint updateEndpoint();
Endpoint debugEndpoint();

// Accounts.
Endpoint loginEndpoint();
Endpoint thirdCertEndpoint();
Endpoint registerEndpoint();
Endpoint smsCodeEndpoint();
Endpoint passBackEndpoint();

// Catalogue and draws.
Endpoint productIndexEndpoint();
Endpoint productAllEndpoint();
Endpoint productNewAnnounceEndpoint();
Endpoint productHistoryEndpoint();
Endpoint productParticipantsEndpoint();
Endpoint productDetailEndpoint();
Endpoint productResultEndpoint();
Endpoint userJackpotEndpoint();

// User centre.
Endpoint userEndpoint();
Endpoint menuEndpoint();
Endpoint userBasicEndpoint();
Endpoint messageEndpoint();
Endpoint userJackpotRecordEndpoint();
Endpoint userBaskSingleEndpoint();
Endpoint userBaskSingleAddEndpoint();

// Payment.
Endpoint payOptionEndpoint();
Endpoint payZhifubaoEndpoint();
Endpoint payAibeiEndpoint();
Endpoint payZhifubaoBackEndpoint();
Endpoint payAibeiBackEndpoint();
Endpoint payTopupEndpoint();
Endpoint payTopupBackZfbEndpoint();
Endpoint payTopupBackAbEndpoint();

// The user's records.
Endpoint payListEndpoint();
Endpoint userParticipantsEndpoint();
Endpoint userFreezeEndpoint();
Endpoint userSendEndpoint();
Endpoint userWuliuEndpoint();

}  // namespace sandbox
