#pragma once

struct st_partner;

// The record a new partner starts from, the same in every window that creates one: kind 1 a
// customer, 2 a supplier (VAT-registered), any other neither; the firm's default payment method.
void NewPartnerRecord(int kind, st_partner* partner);
