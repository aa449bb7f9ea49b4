#pragma once

// What an outside payment pays for: shares of a purchase, or coins of a top-up. It decides the
// notify address of the order and the wallet pay type stored before a wallet payment.
enum class PaymentKind { purchase, topUp };
