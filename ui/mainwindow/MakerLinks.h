#pragma once
// The maker's links, each opened through the shell (MakerInfo.h names them):
// its web site, the programs page of the site, and a new mail to its
// information and its support addresses. The shell's answer is not looked at.
void OpenMakerSite();
void OpenMakerPrograms();
void MailMakerInfo();
void MailMakerSupport();
