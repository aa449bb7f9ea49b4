#include "kit/services/ShareService.h"

namespace kit {

ShareService& ShareService::shared() {
    static ShareService service;
    return service;
}

}  // namespace kit
