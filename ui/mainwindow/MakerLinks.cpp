#include "ui/mainwindow/MakerLinks.h"

#include "ui/base/Seams.h"
#include "ui/mainwindow/MakerInfo.h"

#include <string>

void OpenMakerSite() { AppSeams().shellOpen(maker::SiteAddress); }
void OpenMakerPrograms() { AppSeams().shellOpen(std::string(maker::SiteAddress) + "/soft"); }
void MailMakerInfo() { AppSeams().shellOpen(std::string("mailto:") + maker::InfoMailAddress); }
void MailMakerSupport() { AppSeams().shellOpen(std::string("mailto:") + maker::SupportMailAddress); }
