#pragma once
// The patient fund ("CDF") of an admission against its hospital bill: the bill is the account's
// transactions routed into charge and deduction groups; the fund is the patient's allocations.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/vb/currency.h"

namespace modCDF {

// The 26 groups a transaction row can go to.
enum class Group {
    X1, X2, X3, X4, X5, X6, X7, X8, X9, Y1, Y2, Y3, Y4, Y5, Y6, OtherCharges, MD,  // charges
    Z1, Z2, Z3, Z4, Z5, Z6, Z7, Z8, CP                                            // deductions
};
bool isDeduction(Group g);

// One transaction row's codes, each through TrimUpper.
struct Transaction {
    QString revenueId;
    QString locationId;
    QString itemId;
    QString drCr;
    QString lgrp;
    bool hemoRequest = false;
};

// How the rows of one transaction code are routed: straight to a group, or by a second code.
enum class By { Group, Location, HemoThenLocation, SSItem, OwnCode, Fallback };
struct LocationRoute {
    QStringList locations;
    Group group;
};
struct Route {
    int test;
    QStringList codes;  // empty: any other code
    By by;
    Group group;        // By::Group, and what no location names
    std::vector<LocationRoute> locations;
};
// The routing table, tried in order; the first test naming the code decides.
const std::vector<Route>& routingTable();
// The group a row goes to; nullopt for a row that is skipped ("SS" of another item).
std::optional<Group> Route_Transaction(const Transaction& t);

QString TrimUpper(const QString& text);

// Fills frmCdfViewing; true when the fund is usable, its total is not 0 and a balance is left.
bool Compute_CDFBalance(const QString& IdNum, const QString& HospNum);
// Whether the admission is charged to a fund company.
bool With_CDFCompany(const QString& IdNum);

}  // namespace modCDF
