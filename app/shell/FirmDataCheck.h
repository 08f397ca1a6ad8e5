#pragma once

struct st_firm_data;

// True when the firm's own data suffice for the document modules: name, city and address, and the
// identifier that the firm's VAT status calls for (the company code when VAT-registered, else the
// tax number).
bool IsFirmDataComplete(const st_firm_data& firm);
