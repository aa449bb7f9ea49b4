/*
 * Lists the numbers one user holds in one period. They are gathered from all of that user's
 * purchases there, sorted ascending and sent as strings.
 */
#include "sandbox/endpoints/ShopEndpoints.h"

#include <algorithm>

namespace sandbox {

// The numbers one user holds in one period, ascending.
Endpoint userJackpotEndpoint() {
    return {"USER_JACKPOT", {"pn_id", "u_id"}, [](const ReadingCall& call) {
                if (auto error = call.missing({"u_id", "pn_id"})) return *error;
                // An unknown period is an error. A known period the user never bought into answers
                // an empty list.
                if (!call.state.period(call.param("pn_id"))) return failure("该期不存在");
                std::vector<std::int64_t> numbers;
                for (const Purchase* purchase : call.state.purchasesOf(call.param("pn_id"), call.param("u_id")))
                    numbers.insert(numbers.end(), purchase->numbers.begin(), purchase->numbers.end());
                std::sort(numbers.begin(), numbers.end());
                Json list = Json::array();
                for (std::int64_t number : numbers) list.push_back(std::to_string(number));
                // The answer is a bare JSON array with no success wrapper. For example, purchases
                // holding 7 and then 3 and 5 give ["3","5","7"].
                return list;
            }};
}

}  // namespace sandbox
