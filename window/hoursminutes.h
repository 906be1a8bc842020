#pragma once

// lbl秒's caption: minutes as "h:mm", so 60 is "1:00" and 5 is "0:05".

#include <QString>

QString hoursMinutes(int minutes);
