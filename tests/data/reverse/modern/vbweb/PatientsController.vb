Imports System.Web.Mvc

Namespace Controllers
    Public Class PatientsController
        Inherits Controller

        Private ReadOnly repository As IPatientRepository
        Private lastSeen As New Patient()

        Public Sub New(repository As IPatientRepository)
            Me.repository = repository
        End Sub

        ' GET: Patients
        Function Index(search As String) As ActionResult
            Dim found = repository.All().Where(Function(p)
                                                   If String.IsNullOrEmpty(search) Then
                                                       Return True
                                                   End If
                                                   Return p.Name.Contains(search)
                                               End Function).ToList()
            Return View(found)
        End Function

        <HttpPost>
        <ValidateAntiForgeryToken>
        Function Create(patient As Patient) As ActionResult
            If ModelState.IsValid Then
                repository.Add(patient)
                Return RedirectToAction("Index")
            End If
            Return View(patient)
        End Function
    End Class
End Namespace
